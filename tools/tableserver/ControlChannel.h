// The commands that drive a running server from outside, one a line, each answered with one line:
// "ok", or "error" and the reason.
//
//     seal <desk> <seat> <leave>   asks the other player to seal the running game (leave 0 or 1)
//     resume <desk> <seat>         offers the pair's sealed game in the name of the seat
//     drop <uid>                   closes the user's connection without a word, as a lost line
//     state                        the tables as one line of JSON (answered with that line)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tableserver {

class TableServer;

class ControlChannel {
public:
    // A longer line is refused whole, however it ends.
    static constexpr std::size_t kMaxLine = 256;

    explicit ControlChannel(TableServer& server) : m_server(server) {}

    // The answers to the lines the bytes complete, in order; a line without its end waits for it.
    std::vector<std::string> Feed(const char* data, std::size_t size);
    // One command line, without its end of line.
    std::string Execute(const std::string& line);

private:
    TableServer& m_server;
    std::string m_pending;
    bool m_bOverlong = false;
};

}  // namespace tableserver
