// One side of a game between two clients: the table_player program (tests/integration/player), its
// standard input and output pipes, asked one command at a time. Every wait for an answer is bounded;
// the program is killed by its pid when the object goes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CTablePlayerProcess {
public:
    explicit CTablePlayerProcess(const std::vector<std::string>& args);
    ~CTablePlayerProcess();
    CTablePlayerProcess(const CTablePlayerProcess&) = delete;
    CTablePlayerProcess& operator=(const CTablePlayerProcess&) = delete;

    // The answer to the command, without its "> "; empty when none came in time.
    std::string Command(const std::string& line);
    // The next line that is not an answer (what a "watch" tells), waited for; empty when none came
    // in time.
    std::string Notice();
    // The table's state as the program reports it: the numeric fields by name, "texts" the rest.
    std::map<std::string, std::string> State();
    // Asks for the state until done holds of it; false when it did not come about in time.
    bool WaitFor(const std::function<bool(const std::map<std::string, std::string>&)>& done);
    int Number(const std::string& field) { return std::stoi(State().at(field)); }
    pid_t GetPid() const { return m_pid; }

private:
    // The next line that is an answer (without its "> ") or is not one, as asked; the other kind is
    // passed over.
    std::string NextLine(bool answer, const std::string& what);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_pending;
};
