#include "net/wire/Digests.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "net/wire/ByteOrder.h"
#include "net/wire/ProtocolConstants.h"
#include "net/wire/SequenceState.h"

namespace {

// A provider without MD5 (a FIPS-only setup) must not yield made-up digests.
[[noreturn]] void Md5Failed() {
    throw std::runtime_error("MD5 is not available from libcrypto");
}

// Fetched once: the implicit lookup of EVP_md5() would be repeated on every digest.
const EVP_MD* Md5() {
    static const EVP_MD* const md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (md == nullptr) {
        Md5Failed();
    }
    return md;
}

// Two pieces digested in turn, so the body is never copied to join it with the sequence bytes.
Md5Digest Md5Of(const BYTE* pFirst, std::size_t nFirst, const BYTE* pSecond, std::size_t nSecond) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx == nullptr) {
        Md5Failed();
    }
    Md5Digest digest{};
    unsigned int size = 0;
    const bool ok = EVP_DigestInit_ex2(ctx, Md5(), nullptr) == 1 &&
                    (nFirst == 0 || EVP_DigestUpdate(ctx, pFirst, nFirst) == 1) &&
                    EVP_DigestUpdate(ctx, pSecond, nSecond) == 1 &&
                    EVP_DigestFinal_ex(ctx, digest.data(), &size) == 1 && size == digest.size();
    EVP_MD_CTX_free(ctx);
    if (!ok) {
        Md5Failed();
    }
    return digest;
}

}  // namespace

Md5Digest HeaderDigest(std::int16_t nType, std::int32_t nLength, std::int32_t nSequence) {
    BYTE input[14];
    PutNetworkOrder(input, nType);
    PutNetworkOrder(input + 2, nLength);
    PutNetworkOrder(input + 6, nSequence);
    static_assert(sizeof(HEADER_DIGEST_TEXT) == 4);
    for (std::size_t i = 0; i < sizeof(HEADER_DIGEST_TEXT); ++i) {
        input[10 + i] = static_cast<BYTE>(HEADER_DIGEST_TEXT[i]);
    }
    return Md5Of(nullptr, 0, input, sizeof(input));
}

Md5Digest TrailerDigest(const BYTE* pBody, std::size_t nLength, std::int32_t nSequenceClient,
                        std::int32_t nSequenceComm) {
    BYTE state[12];
    PutNetworkOrder(state, nSequenceClient);
    PutNetworkOrder(state + 4, TRAILER_DIGEST_CONSTANT);
    PutNetworkOrder(state + 8, nSequenceComm);
    return Md5Of(pBody, nLength, state, sizeof(state));
}

Md5Digest ClientTrailerDigest(const BYTE* pBody, std::size_t nLength) {
    return TrailerDigest(pBody, nLength, m_nSequence_Client, m_nSequence_Comm);
}
