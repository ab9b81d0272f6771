/*
 * Defines the shared sequence counters, starting in the same state that a reset restores.
 */
#include "net/wire/SequenceState.h"

#include "net/wire/ProtocolConstants.h"

std::int32_t m_nSequence_Client = SEQ_CLIENT_START;
std::int32_t m_nSequence_Comm = SEQ_COMM_START;
std::int32_t m_nSequence_Server = 0;
bool g_bSequenceSynced = false;

void ResetSequenceState() {
    m_nSequence_Client = SEQ_CLIENT_START;
    m_nSequence_Comm = SEQ_COMM_START;
    m_nSequence_Server = 0;
    g_bSequenceSynced = false;
}

void AdvanceClientSequence() {
    // Signed overflow would be undefined; added as unsigned, 2147483647 steps on to -2147483648.
    m_nSequence_Client = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nSequence_Client) + 1u);
}
