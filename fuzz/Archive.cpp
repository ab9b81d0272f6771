// Loading an archive: the input's first bytes are the recipe (which value comes next: a byte, a word,
// a double word, a double or a string), the rest is the file. What loads is stored again and loaded
// with the same recipe: the values are the same and storing them once more gives the same bytes.
#include "platform/mfc/Archive.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ScratchFiles.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"

namespace {

using Value = std::variant<BYTE, WORD, DWORD, double, std::string>;

std::vector<Value> Load(const std::string& file, const std::vector<std::uint8_t>& recipe) {
    std::vector<Value> values;
    CFile in(file.c_str(), CFile::modeRead);
    CArchive ar(&in, CArchive::load);
    try {
        for (const std::uint8_t step : recipe) {
            switch (step % 5) {
                case 0: {
                    BYTE v = 0;
                    ar >> v;
                    values.emplace_back(v);
                    break;
                }
                case 1: {
                    WORD v = 0;
                    ar >> v;
                    values.emplace_back(v);
                    break;
                }
                case 2: {
                    DWORD v = 0;
                    ar >> v;
                    values.emplace_back(v);
                    break;
                }
                case 3: {
                    double v = 0;
                    ar >> v;
                    values.emplace_back(v);
                    break;
                }
                default: {
                    CString v;
                    ar >> v;
                    values.emplace_back(std::string(v.GetString(), v.GetLength()));
                    break;
                }
            }
        }
    } catch (CArchiveException& e) {
        // The file's end, or a string length of a form this format never writes.
        Check(e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::genericException,
              "only the file's end or a damaged length stops a load");
    }
    return values;
}

// The bytes of the stored file.
std::string Store(const std::string& name, const std::vector<Value>& values) {
    {
        CFile out((ScratchFiles::Windows() + name).c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&out, CArchive::store);
        for (const Value& value : values) {
            std::visit(
                [&ar](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                        ar << CString(v.data(), static_cast<int>(v.size()));
                    } else {
                        ar << v;
                    }
                },
                value);
        }
        out.Close();
    }
    std::ifstream in(ScratchFiles::Native() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Doubles compare by their bits, so that a NaN equals itself.
bool Same(const std::vector<Value>& a, const std::vector<Value>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].index() != b[i].index()) {
            return false;
        }
        if (const double* x = std::get_if<double>(&a[i])) {
            if (std::memcmp(x, &std::get<double>(b[i]), sizeof(double)) != 0) {
                return false;
            }
        } else if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::vector<std::uint8_t> recipe = input.Bytes(input.Byte());
    ScratchFiles::Put("loaded", input.Rest());
    const std::string folder = ScratchFiles::Windows();

    const std::vector<Value> values = Load(folder + "loaded", recipe);
    const std::string stored = Store("stored", values);
    const std::vector<Value> again = Load(folder + "stored", recipe);
    Check(Same(values, again), "stored values load the same");
    Check(Store("stored", again) == stored, "store, load, store is stable");
    return 0;
}
