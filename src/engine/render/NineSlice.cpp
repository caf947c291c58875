#include "engine/render/NineSlice.h"

#include <algorithm>

namespace engine {

namespace {
// Frame-unit sizes of the two borders along one axis, shrunk together when they do not fit.
void FitBorders(float length, float first, float second, float& outFirst, float& outSecond) {
    float sum = first + second;
    float k = (sum > length && sum > 0) ? length / sum : 1.f;
    outFirst = first * k;
    outSecond = second * k;
}
}  // namespace

int NineSlice(Rect dst, int w, int h, const int border[4], float unitsPerPixel,
              std::array<SlicePiece, 9>& out) {
    const float left = std::clamp(border[0], 0, w),
                right = std::clamp(border[2], 0, w - static_cast<int>(left));
    const float bottom = std::clamp(border[1], 0, h),
                top = std::clamp(border[3], 0, h - static_cast<int>(bottom));
    float l, r, b, t;
    FitBorders(std::max(dst.width, 0.f), left * unitsPerPixel, right * unitsPerPixel, l, r);
    FitBorders(std::max(dst.height, 0.f), bottom * unitsPerPixel, top * unitsPerPixel, b, t);

    // Columns left to right and rows bottom to top, in frame units and in picture pixels.
    const float xs[4] = {dst.x, dst.x + l, dst.x + dst.width - r, dst.x + dst.width};
    const float us[4] = {0, left, w - right, static_cast<float>(w)};
    const float ys[4] = {dst.y, dst.y + b, dst.y + dst.height - t, dst.y + dst.height};
    const float vs[4] = {static_cast<float>(h), h - bottom, top, 0};  // picture rows run downwards

    int n = 0;
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] - ys[row] <= 0 || vs[row] - vs[row + 1] <= 0) continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || us[col + 1] - us[col] <= 0) continue;
            out[n++] = {{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                        {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]}};
        }
    }
    return n;
}

}  // namespace engine
