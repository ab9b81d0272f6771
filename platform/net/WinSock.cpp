/*
 * Grants a socket library version by comparing ranks; no state is kept between the calls.
 */
#include "platform/net/WinSock.h"

namespace {

constexpr WORD kHighest = MAKEWORD(2, 2);

// Versions compare by major, then minor number.
int Rank(WORD version) {
    // The major number is the low byte: 2.0 is 0x0002, below 1.1's 0x0101 as a plain number, but
    // it ranks 512 against 257.
    return LOBYTE(version) * 256 + HIBYTE(version);
}

}  // namespace

int WSAStartup(WORD versionRequested, LPWSADATA data) {
    if (data == nullptr) {
        return WSAEFAULT;
    }
    data->wHighVersion = kHighest;
    if (Rank(versionRequested) < Rank(MAKEWORD(1, 1))) {
        data->wVersion = kHighest;
        return WSAVERNOTSUPPORTED;
    }
    data->wVersion = Rank(versionRequested) > Rank(kHighest) ? kHighest : versionRequested;
    return 0;
}

int WSACleanup() {
    return 0;
}
