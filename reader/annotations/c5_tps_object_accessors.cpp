/*
 * Gives indexed access to the lists of a member block. An index outside a list yields 0, null or
 * -1 according to the accessor, so a 0 from getInt may also be a stored value.
 */
#include "reader/annotations/c5_tps_object.h"

namespace {

constexpr size_t kStoredIntSize = 4;

}  // namespace

int32_t CC5TpsObject::getInt(int i) const
{
    return i >= 0 && i < getIntCount() ? integers_[static_cast<size_t>(i)] : 0;
}

double CC5TpsObject::getDouble(int i) const
{
    return i >= 0 && i < getDoubleCount() ? doubles_[static_cast<size_t>(i)] : 0.0;
}

const char* CC5TpsObject::getReference(int i) const
{
    if (i < 0 || i >= getReferenceCount())
        return nullptr;
    return names_[static_cast<size_t>(i)].c_str();
}

const uint8_t* CC5TpsObject::getRawIntBytes(int i) const
{
    // Bounded by the byte list rather than the integer count: index 1 needs (1 + 1) * 4 = 8 bytes.
    if (i < 0 || (static_cast<size_t>(i) + 1) * kStoredIntSize > integerBytes_.size())
        return nullptr;
    return integerBytes_.data() + static_cast<size_t>(i) * kStoredIntSize;
}

int32_t CC5TpsObject::getLinkId(int i) const
{
    return i >= 0 && i < getLinkIdCount() ? linkedObjectIds_[static_cast<size_t>(i)] : -1;
}

int32_t CC5TpsObject::getBlockId(int i) const
{
    return i >= 0 && i < getBlockIdCount() ? linkBlockIds_[static_cast<size_t>(i)] : -1;
}
