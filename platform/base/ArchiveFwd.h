// The model's Serialize takes an archive; the class itself comes with the framework's files.
#pragma once

class CArchive;
