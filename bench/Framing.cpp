// Framing a sent message (header and trailer) against the two bare MD5 calls it cannot avoid.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <vector>

#include "net/wire/Digests.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTrailer.h"
#include "net/wire/PacketBuffer.h"

namespace {

void Framing(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<BYTE> body(n, 0x5A);
    for (auto _ : state) {
        const MessageTrailer trailer{ClientTrailerDigest(body.data(), n)};
        MessageHeader header;
        header.m_nType = 3021;
        header.m_nLength = static_cast<std::int32_t>(n + sizeof(trailer));
        PacketBuffer out;
        header.WritePacket(out);
        benchmark::DoNotOptimize(trailer);
        benchmark::DoNotOptimize(out.GetData());
    }
}

// The same inputs laid out in place: the 14 header bytes and the body with its 12 sequence bytes. MD5 is
// fetched once beforehand, as the framing does, so the ratio shows the framing's own cost.
void BareDigests(benchmark::State& state) {
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<BYTE> headerInput(14, 0x11);
    const std::vector<BYTE> trailerInput(n + 12, 0x5A);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    for (auto _ : state) {
        EVP_Digest(headerInput.data(), headerInput.size(), digest, &size, md5, nullptr);
        benchmark::DoNotOptimize(digest);
        EVP_Digest(trailerInput.data(), trailerInput.size(), digest, &size, md5, nullptr);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_free(md5);
}

}  // namespace

BENCHMARK(Framing)->Arg(20)->Arg(256)->Arg(449);
BENCHMARK(BareDigests)->Arg(20)->Arg(256)->Arg(449);
