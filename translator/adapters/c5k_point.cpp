/*
 * Supplies kEntityPoint and the failure message; C5K_PointAdapter does the work in beginExport.
 */
#include "translator/adapters/c5k_point.h"

#include "reader/entities/c5_entity.h"

namespace oxTranslatorCATIA5 {

C5K_Point::C5K_Point() : C5K_PointAdapter(kEntityPoint, "Could not convert 3D Point %s.\n") {}

C5K_Point::~C5K_Point() = default;

}  // namespace oxTranslatorCATIA5
