/*
 * Turns the text of a launch script into a list of steps, checked against a type description. Each
 * line is split into words and the first word picks the step. Person lines yield no step: they
 * fill a roster of byte records that later call lines name as arguments. Call arguments are turned
 * into typed tokens according to the method's parameters. The first bad line ends the parse with
 * its number and a reason, and no steps are returned.
 */
#include "tools/lobby/LaunchFile.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "platform/base/Gbk.h"
#include "platform/com/TransportLine.h"
#include "tools/lobby/PersonLayout.h"

namespace {

// The words of a line: blanks separate them, "quoted" texts keep theirs; a comment ends the line.
// A quoted word keeps its quotes so that a text can be told from a name.
std::optional<std::vector<std::string>> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // Seen only at the start of a word, so a#b stays one word while a #b drops the rest of the
        // line.
        if (line[i] == '#') {
            break;
        }
        std::string word;
        bool quoted = false;
        // Quotes may open in the middle of a word: name="a b" is one word, because blanks separate
        // only outside quotes.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
                word += c;
            } else if (quoted && c == '\\') {
                if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                    return std::nullopt;
                }
                word += '\\';
                word += line[i++];
            } else {
                word += c;
            }
        }
        if (quoted) {
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The GBK bytes of a "quoted" word.
std::optional<std::string> Text(const std::string& word) {
    // The size check keeps a lone quote from counting as both the opening and the closing one; ""
    // passes as an empty text.
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
        return std::nullopt;
    }
    std::string utf8;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        // Skips the backslash and takes the character after it, so "a\"b" yields a"b.
        if (word[i] == '\\') {
            ++i;
        }
        utf8 += word[i];
    }
    return Gbk::FromUtf8(utf8);
}

std::optional<long long> Integer(const std::string& word, long long low, long long high) {
    return TransportLine::Number(word, low, high);
}

using Person = std::array<unsigned char, PersonLayout::kSize>;

const PersonLayout::Field* PersonField(const std::string& name) {
    for (const PersonLayout::Field& f : PersonLayout::kFields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

// A person of the roster from its field=value words.
std::optional<Person> ReadPerson(const std::vector<std::string>& words, std::string& why) {
    // Zeroed first, so fields the line doesn't name stay 0 and a short text is followed by zero
    // bytes.
    Person person{};
    unsigned char* bytes = person.data();
    // Words 0 and 1 are the verb and the person's name.
    for (std::size_t i = 2; i < words.size(); ++i) {
        // The first equals sign splits the word, so a text value may contain more of them.
        const auto equals = words[i].find('=');
        const PersonLayout::Field* field =
            equals == std::string::npos ? nullptr : PersonField(words[i].substr(0, equals));
        if (field == nullptr) {
            why = "unknown field " + words[i];
            return std::nullopt;
        }
        const std::string value = words[i].substr(equals + 1);
        const PersonLayout::Field& f = *field;
        if (f.text) {
            auto text = Text(value);
            // The size is that of the GBK bytes, not of the UTF-8 in the script. A text may fill
            // the field exactly, and then no zero byte follows it.
            if (!text || text->size() > f.size) {
                why = std::string("a text that does not fit ") + f.name;
                return std::nullopt;
            }
            std::memcpy(bytes + f.offset, text->data(), text->size());
            continue;
        }
        // The range covers signed and unsigned spellings: for a two-byte field, -1 and 65535 both
        // store FF FF. A numeric field of another size is written as four bytes.
        const long long high = f.size == 2 ? 65535 : 4294967295LL;
        const long long low = f.size == 2 ? -32768 : -2147483648LL;
        auto n = Integer(value, low, high);
        if (!n) {
            why = std::string("not a number for ") + f.name;
            return std::nullopt;
        }
        if (f.size == 2) {
            const auto v = static_cast<std::uint16_t>(*n);
            std::memcpy(bytes + f.offset, &v, 2);
        } else {
            const auto v = static_cast<std::uint32_t>(*n);
            std::memcpy(bytes + f.offset, &v, 4);
        }
    }
    return person;
}

// Gives the argument as a type prefix and a value, or nothing if the word doesn't suit the
// parameter's type.
std::optional<std::string> Token(const TypeParam& param, const std::string& word,
                                 const std::map<std::string, Person>& roster) {
    using TransportLine::HexOf;
    switch (param.vt) {
        case VT_I2: {
            auto n = Integer(word, -32768, 65535);
            // The cast folds the unsigned half onto the signed one: 65535 becomes i2:-1, and 40000
            // becomes i2:-25536.
            return n ? std::optional("i2:" + std::to_string(static_cast<short>(*n))) : std::nullopt;
        }
        case VT_I4: {
            auto n = Integer(word, -2147483648LL, 4294967295LL);
            return n ? std::optional("i4:" + std::to_string(static_cast<std::int32_t>(*n))) : std::nullopt;
        }
        case VT_BYREF | VT_I2: {
            if (word == "null") {
                return "pi2:null";
            }
            auto n = Integer(word, -32768, 65535);
            return n ? std::optional("pi2:" + std::to_string(static_cast<short>(*n))) : std::nullopt;
        }
        case VT_RECORD: {
            // Tested before the roster, so a person named null can't be reached as an argument;
            // the same goes for names that begin with hex:.
            if (word == "null") {
                return "rec:null";
            }
            if (word.rfind("hex:", 0) == 0) {
                // The parsed arguments are thrown away; the call serves only to reject a token the
                // transport couldn't read back.
                std::vector<TransportLine::Argument> check;
                const std::string token = "rec:" + word.substr(4);
                if (!TransportLine::ReadArguments({token}, check)) {
                    return std::nullopt;
                }
                return token;
            }
            if (auto text = Text(word)) {
                if (text->size() > param.cbRecord) {
                    return std::nullopt;
                }
                // Padded with zeros to the full record: with cbRecord 4, the text "ab" becomes the
                // bytes 61 62 00 00.
                std::string record(param.cbRecord, '\0');
                record.replace(0, text->size(), *text);
                return "rec:" + HexOf(record.data(), record.size());
            }
            auto person = roster.find(word);
            // Roster names are accepted only for a PERSON parameter, even if the name exists.
            if (param.record == "PERSON" && person != roster.end()) {
                return "rec:" + HexOf(person->second.data(), person->second.size());
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<LaunchStep>> CLaunchFile::Parse(const std::string& text, const TypeInterface& type,
                                                          std::string* problem) {
    std::vector<LaunchStep> steps;
    std::map<std::string, Person> roster;
    std::set<std::string> objects;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures the line number by reference, so it reports the line being read at the time of the
    // call. The problem pointer may be null.
    auto fail = [&](const std::string& why) {
        if (problem != nullptr) {
            *problem = "line " + std::to_string(number) + ": " + why;
        }
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so numbers match the script's own
        // lines.
        ++number;
        auto words = Words(line);
        if (!words) {
            return fail("an unfinished text");
        }
        if (words->empty()) {
            continue;
        }
        const std::string& verb = (*words)[0];
        const std::size_t count = words->size();
        // Starts as a Create step; the other branches change the kind.
        LaunchStep step{LaunchStep::Kind::Create, count > 1 ? (*words)[1] : "", "", 0, {}, number};
        if (verb == "person" && count >= 2) {
            std::string why;
            auto person = ReadPerson(*words, why);
            if (!person) {
                return fail(why);
            }
            // A repeated name replaces the earlier person. Calls copy the bytes as they are
            // parsed, so a person must stand above its first use and a later change doesn't touch
            // earlier calls.
            roster[(*words)[1]] = *person;
            continue;
        }
        // This step names no object, so it has to be handled before the check for at least two
        // words.
        if (verb == "wait-event" && count == 1) {
            step.kind = LaunchStep::Kind::WaitEvent;
            steps.push_back(step);
            continue;
        }
        if (count < 2) {
            return fail("unknown step " + verb);
        }
        if (verb == "create" && count == 2) {
            // Records the name so that later lines may use it. Creating the same name again is
            // accepted and adds another step.
            objects.insert(step.object);
        } else if (!objects.contains(step.object)) {
            // Comes before the remaining verbs, so a misspelt verb with an unknown object is
            // reported as the missing object.
            return fail("no object named " + step.object);
        } else if (verb == "advise" && count == 2) {
            step.kind = LaunchStep::Kind::Advise;
        } else if (verb == "release" && count == 2) {
            step.kind = LaunchStep::Kind::Release;
        } else if (verb == "call" && count >= 3) {
            step.kind = LaunchStep::Kind::Call;
            step.method = (*words)[2];
            const TypeMethod* method = type.Find(step.method);
            if (method == nullptr) {
                return fail("no method " + step.method);
            }
            // Three words are the verb, the object and the method: a call line of five words
            // passes two arguments. The branch requires at least three, so the subtraction can't
            // wrap.
            if (count - 3 != method->params.size()) {
                return fail(step.method + " takes " + std::to_string(method->params.size()) + " arguments");
            }
            step.dispid = method->dispid;
            for (std::size_t i = 0; i < method->params.size(); ++i) {
                auto token = Token(method->params[i], (*words)[3 + i], roster);
                if (!token) {
                    return fail("a bad argument " + method->params[i].name + " for " + step.method);
                }
                step.tokens.push_back(*token);
            }
        } else {
            return fail("unknown step " + verb);
        }
        steps.push_back(std::move(step));
    }
    // A script with no steps gives an empty list, which differs from the nullopt of a failed
    // parse.
    return steps;
}
