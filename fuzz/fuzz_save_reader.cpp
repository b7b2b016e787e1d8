// Fuzz target: any bytes as a save file. The reader must give records or an error, never
// crash or hang, must not allocate more than 16 times the input size plus 1 MiB while
// decoding, and whatever it accepts must write back and read again to the same bytes.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "persistence/record_codec.h"

namespace {

// Live and peak bytes allocated through operator new while `metering` is on.
bool metering = false;
long long liveBytes = 0;
long long peakBytes = 0;

void* Allocate(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (metering) {
        liveBytes += static_cast<long long>(malloc_usable_size(p));
        if (liveBytes > peakBytes) peakBytes = liveBytes;
    }
    return p;
}

void Release(void* p) {
    if (!p) return;
    if (metering) liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

std::string Encode(const dw::SaveContent& content) {
    if (const auto* maps = std::get_if<dw::MapDataList>(&content)) {
        return dw::RecordCodec::EncodeMaps(*maps);
    }
    return dw::RecordCodec::EncodeStats(std::get<dw::Stats>(content));
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fuzz_save_reader: %s\n", what);
    std::abort();
}

}  // namespace

void* operator new(size_t n) {
    return Allocate(n);
}
void* operator new[](size_t n) {
    return Allocate(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    liveBytes = 0;
    peakBytes = 0;
    metering = true;
    dw::SaveDecodeResult result = dw::RecordCodec::Decode(bytes);
    metering = false;
    const long long allowed = 16LL * static_cast<long long>(size) + (1LL << 20);
    if (peakBytes > allowed) {
        std::fprintf(stderr, "fuzz_save_reader: decoding %zu bytes took %lld bytes at peak\n", size,
                     peakBytes);
        Fault("allocated more than 16 times the input plus 1 MiB");
    }
    if (result.content.has_value() == !result.error.empty() && !result.wrongRoot) {
        Fault("a result must be records or an error");
    }
    if (result.content) {
        const std::string again = Encode(*result.content);
        const dw::SaveDecodeResult reread = dw::RecordCodec::Decode(again);
        if (!reread.content) Fault("a file written from accepted records does not read back");
        if (Encode(*reread.content) != again) Fault("accepted records change on a round trip");
    }
    return 0;
}
