// The control's events as a test sees them, with hooks that run inside an event the way the frame's
// handlers do (asking for the next block, closing, destroying the control).
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/net/GameSocket.h"

class CSocketEventLog : public IGameSocketEvents {
public:
    void OnConnected(short result) override {
        results.push_back(result);
        if (onConnected) {
            onConnected(result);
        }
    }
    void OnDataArrived(const BYTE* data, long count) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        std::vector<BYTE> block(data, data + count);
        blocks.push_back(block);
        if (onData) {
            onData(block);
        }
        --depth;
    }

    std::size_t Events() const { return results.size() + blocks.size(); }

    std::vector<short> results;
    std::vector<std::vector<BYTE>> blocks;
    // How deeply data events were nested: an event raised from inside a handler shows as 2.
    int depth = 0;
    int maxDepth = 0;
    std::function<void(short)> onConnected;
    std::function<void(const std::vector<BYTE>&)> onData;
};
