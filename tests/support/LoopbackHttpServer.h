// A small web server on 127.0.0.1 for the browser stand-in: answers by request target from a
// table the test fills, 404 for any other target. It runs on the loop through descriptor
// watches, so a test drives browser and server alike by running the loop. Each connection gets
// one answer, then the server closes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLoopbackHttpServer {
public:
    CLoopbackHttpServer();
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    unsigned short Port() const { return m_nPort; }
    // "http://127.0.0.1:<port>" followed by target.
    std::string Url(const std::string& target) const;

    // A status with a Content-Type, a Content-Length and the body; extra holds further header
    // lines, each ending with CR LF.
    void Serve(const std::string& target, int status, const std::string& type, const std::string& body,
               const std::string& extra = "");
    // Bytes sent as they stand, the whole answer, head included.
    void ServeRaw(const std::string& target, const std::string& bytes);
    // Reads the request and never answers.
    void Silent(const std::string& target);

    // The request targets in the order they came, and each request's head as received.
    const std::vector<std::string>& Targets() const { return m_targets; }
    const std::vector<std::string>& Heads() const { return m_heads; }
    int Accepted() const { return m_nAccepted; }

private:
    struct Connection;
    struct Answer {
        std::string bytes;
        bool bSilent = false;
    };

    void Accept();
    void OnConnection(int fd, short revents);
    void Drop(int fd);

    int m_listener = -1;
    int m_nListenWatch = 0;
    unsigned short m_nPort = 0;
    int m_nAccepted = 0;
    std::map<std::string, Answer> m_answers;
    std::map<int, std::unique_ptr<Connection>> m_connections;
    std::vector<std::string> m_targets;
    std::vector<std::string> m_heads;
};
