// The client's own sequence state, shared by the send path and the receiving frame.
#pragma once

#include <cstdint>

// Written into every sent header and mixed into every trailer; advanced per send once synchronised.
extern std::int32_t m_nSequence_Client;
// Mixed into every trailer.
extern std::int32_t m_nSequence_Comm;
// From the last sequence synchronisation; kept, not read.
extern std::int32_t m_nSequence_Server;
// Set by the sequence synchronisation, cleared when the connection is lost.
extern bool g_bSequenceSynced;

// One more on the client sequence. It wraps as a 32-bit unsigned value, the bits the digests take,
// whatever value the server synchronised it to.
void AdvanceClientSequence();

// A lost connection starts over unsynchronised from the start values.
void ResetSequenceState();
