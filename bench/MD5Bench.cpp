// Our MD5 against OpenSSL's on the same megabyte; ours should keep at least
// nine tenths of OpenSSL's throughput.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <vector>

#include "persist/MD5.h"

namespace {

const std::vector<unsigned char>& oneMegabyte() {
  // Filled once, on the first call, which both benchmarks make ahead of their timed loops; both
  // then hash the same bytes.
  static const std::vector<unsigned char> buffer = [] {
    std::vector<unsigned char> bytes(1 << 20);
    // The start value must not be zero, since the shifts and XORs below would then yield zero for
    // ever.
    std::uint32_t value = 2463534242u;  // xorshift: fixed, cheap, not compressible
    for (auto& byte : bytes) {
      value ^= value << 13;
      value ^= value >> 17;
      value ^= value << 5;
      byte = static_cast<unsigned char>(value);
    }
    return bytes;
  }();
  return buffer;
}

void BM_MD5(benchmark::State& state) {
  const std::vector<unsigned char>& buffer = oneMegabyte();
  for (auto _ : state) {
    // A new object per pass, so each digest starts from the initial state and covers this buffer
    // alone.
    MD5 md5;
    md5.update(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(md5.toString());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void BM_MD5_OpenSSL(benchmark::State& state) {
  const std::vector<unsigned char>& buffer = oneMegabyte();
  const EVP_MD* md5 = EVP_md5();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  for (auto _ : state) {
    // One call does the setup, hashing and finishing, and returns 1 on success. After
    // SkipWithError the loop has to be left by hand.
    if (EVP_Digest(buffer.data(), buffer.size(), digest, &digestLength, md5, nullptr) != 1) {
      state.SkipWithError("EVP_Digest failed");
      break;
    }
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

}  // namespace

BENCHMARK(BM_MD5)->Name("BM_MD5/1MB");
BENCHMARK(BM_MD5_OpenSSL)->Name("BM_MD5_OpenSSL/1MB");
