// The skin's keyed members as text, named by member, so that tests can walk them all: a rectangle
// as l,t,r,b, a size or a point as two numbers, a colour as r,g,b, an alignment by its name.
#pragma once

#include <map>
#include <string>

#include "app/SkinManager.h"

std::map<std::string, std::string> KeyedMembers(const CSkinManager& skin);

// The members that hold an image's path.
extern const char* const kImagePathMembers[6];
