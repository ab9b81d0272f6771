// Paths keep their Windows form inside the system (GBK, backslashes); the file functions map them
// to native UTF-8 paths and report native paths back in Windows form.
#pragma once

#include <string>
#include <string_view>

namespace PathMap {

// "skin\image\1024\frame.png" -> "skin/image/1024/frame.png", GBK -> UTF-8.
std::string ToNative(std::string_view windowsPath);

// "/opt/tarvik/skin" -> "\opt\tarvik\skin", UTF-8 -> GBK.
std::string ToWindows(std::string_view nativePath);

}  // namespace PathMap
