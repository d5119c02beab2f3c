/*
 * Looks up the colour of a solid, edge or point by its tag, through the document's colour stream.
 */
#include "reader/cgr/cgr_document.h"

namespace {

void setRgb(int rgb[3], const int from[3])
{
    rgb[0] = from[0];
    rgb[1] = from[1];
    rgb[2] = from[2];
}

}  // namespace

bool CC5CgrDocument::getSolidColor(int32_t tag, int rgb[3]) const
{
    // The default goes in first, since the search receives the same array.
    setRgb(rgb, kSolidFaceRgb);
    return colorStream_.findColorById(tag, rgb, 0);
}

bool CC5CgrDocument::getElementColor(int32_t tag, int rgb[3], int kind) const
{
    const int code = colorStream_.getVersionCode();
    if (code >= 14 && code <= 16) {
        setRgb(rgb, kElementRgb);
        // Kind 0 searches as 1, every other kind as 2.
        return colorStream_.findColorById(tag, rgb, kind == 0 ? 1 : 2);
    }
    if (kind == 0) {
        setRgb(rgb, kElementRgb);
        return colorStream_.findColorById(tag, rgb, 1);
    }
    // Older layouts: the element's own record in the data, then the colour
    // of the colour tag that follows it.
    int64_t position = -1;
    // A failed search returns before rgb is written, so the caller's colour stays as it was.
    if (kind == 1 && !colorStream_.findEdgeRecord(tag, position))
        return false;
    if (kind == 2 && !colorStream_.findPointRecord(tag, position))
        return false;
    if (kind != 1 && kind != 2)
        return false;
    colorStream_.readTagColor(static_cast<uint32_t>(position), rgb);
    return true;
}
