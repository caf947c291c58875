// The wide loops on every x86-64 processor: four pixels at a time.
#include "engine/render/PixelRowsWide.h"

namespace engine::pixel_rows {

#if defined(__x86_64__) && defined(__SSE2__)
namespace {
constexpr RowSet kSse2 = Wide<Sse2Ops>::Make();
}
const RowSet* Sse2Rows() { return &kSse2; }
#else
const RowSet* Sse2Rows() { return nullptr; }
#endif

}  // namespace engine::pixel_rows
