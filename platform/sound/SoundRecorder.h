// What tests hear: while a recorder lives, every sound PlaySound starts is written down in order.
#pragma once

#include <vector>

struct RecordedSound {
    int id = 0;                     // the WAVE resource id, 0 when the resource table does not know it
    const void* address = nullptr;  // the data PlaySound was given
};

class CSoundRecorder {
public:
    // Starts with an empty list; one recorder at a time.
    CSoundRecorder();
    ~CSoundRecorder();
    CSoundRecorder(const CSoundRecorder&) = delete;
    CSoundRecorder& operator=(const CSoundRecorder&) = delete;

    std::vector<RecordedSound> Sounds() const;
    std::vector<int> Ids() const;

    // PlaySound's note of a sound it started; nothing when no recorder lives.
    static void Record(const void* address, int id);
};
