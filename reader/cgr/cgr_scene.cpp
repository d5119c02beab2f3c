/*
 * Stores and hands out the bodies, faces, edges and points that the record readers build, and
 * settles who deletes them. New elements arrive as raw pointers, are held by a smart pointer at
 * once and then pass to the owning list, so a failed append does not leak them. Lookups by index
 * go through bounds-checked helpers that answer null or -1 outside a list. A copied body shares
 * its children with its source, and the instance mark decides whether the destructor deletes them.
 */
#include "reader/cgr/cgr_scene.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "reader/cgr/cgr_owned_append.h"

namespace {

// The out-of-range answer is a static because the return type may be a reference, which must not
// refer to a local. It is value-initialised, so for the pointer lists used here it is null.
template <typename List>
auto elementAt(const List& list, int i) -> decltype(list[0])
{
    static typename std::remove_reference<decltype(list[0])>::type none{};
    if (i < 0 || static_cast<size_t>(i) >= list.count())
        return none;
    return list[static_cast<size_t>(i)];
}

// A null source leaves the target as it was, which is -1 in all four parts for a colour never set.
// Otherwise the source must hold four ints.
int copyColor(const int* from, int* to)
{
    if (!from)
        return -1;
    std::copy(from, from + 4, to);
    return 1;
}


}  // namespace

int CC5CgrPoint::setXyz(const float* xyz)
{
    if (!xyz)
        return -1;
    std::copy(xyz, xyz + 3, xyz_);
    return 1;
}

int CC5CgrPoint::setColor(const int* rgba)
{
    return copyColor(rgba, color_);
}

const CC5CgrPoint* CC5CgrEdgeData::getPoint(int i) const
{
    return elementAt(points_, i);
}

int CC5CgrEdgeData::addPoint(CC5CgrPoint* point)
{
    std::unique_ptr<CC5CgrPoint> owned(point);
    if (!owned)
        return -1;
    appendOwned(points_, std::move(owned));
    return 1;
}

int CC5CgrEdgeData::setColor(const int* rgba)
{
    return copyColor(rgba, color_);
}

int CC5CgrFace::setColor(const int* rgba)
{
    return copyColor(rgba, color_);
}

int CC5CgrFace::setFaceFloats(const float* floats)
{
    if (!floats)
        return -1;
    std::copy(floats, floats + 10, faceFloats_);
    return 1;
}

// The result is 64 bits wide so that -1 cannot be confused with a stored index: 4294967295 comes
// back as itself.
int64_t CC5CgrFace::indexAt(const std::vector<uint32_t>& list, int i)
{
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        return -1;
    return list[static_cast<size_t>(i)];
}

int16_t CC5CgrFace::lengthAt(const std::vector<uint16_t>& list, int i)
{
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        return -1;
    return static_cast<int16_t>(list[static_cast<size_t>(i)]);
}

CC5CgrPartBody::CC5CgrPartBody()
{
    std::copy(kCgrIdentity, kCgrIdentity + 16, transform_);
}

// isInstance_ and multiBodyHead_ are not copied and start at 0. The copy must be marked an
// instance before it can be destroyed, or it would delete the children it shares.
CC5CgrPartBody::CC5CgrPartBody(const CC5CgrPartBody& other)
    : CC5CgrPartBodyBase(other),
      vertexCount(other.vertexCount),
      faceCount(other.faceCount),
      edgeCount(other.edgeCount),
      pointCount(other.pointCount),
      bodyKind(other.bodyKind),
      vertexCodeValue(other.vertexCodeValue),
      normalCount(other.normalCount),
      header_(other.header_),
      viewRecord_(other.viewRecord_),
      vertices_(other.vertices_),
      faces_(other.faces_),
      edges_(other.edges_),
      points_(other.points_)
{
    // The caller marks the copy an instance and gives it its transform.
    std::copy(kCgrIdentity, kCgrIdentity + 16, transform_);
}

// Instances hold pointers to what is deleted here, so they must not be read once their source body
// is gone.
CC5CgrPartBody::~CC5CgrPartBody()
{
    if (isInstance_)
        return;  // the children belong to the body this one was copied from
    vertices_.clear();
    faces_.clear();
    edges_.clear();
    points_.clear();
    delete header_;
    delete viewRecord_;
}

// The bound is the number of vertices stored, not vertexCount, which is a separate field and may
// differ from it.
const float* CC5CgrPartBody::getVertex(int i) const
{
    return elementAt(vertices_, i);
}

const CC5CgrFace* CC5CgrPartBody::getFace(int i) const
{
    return elementAt(faces_, i);
}

const CC5CgrEdgeData* CC5CgrPartBody::getEdge(int i) const
{
    return elementAt(edges_, i);
}

const CC5CgrPoint* CC5CgrPartBody::getPoint(int i) const
{
    return elementAt(points_, i);
}

CC5CgrFace* CC5CgrPartBody::faceAt(int i)
{
    return elementAt(faces_, i);
}

CC5CgrPoint* CC5CgrPartBody::pointAt(int i)
{
    return elementAt(points_, i);
}

CC5CgrEdgeData* CC5CgrPartBody::edgeAt(int i)
{
    return elementAt(edges_, i);
}

const CC5CgrHeaderValues* CC5CgrPartBody::getHeaderValues() const
{
    return header_ ? header_->getValues() : nullptr;
}

void CC5CgrPartBody::getTransform(float out[16]) const
{
    std::copy(transform_, transform_ + 16, out);
}

int CC5CgrPartBody::setHeader(const CC5CgrRecordHeader* header)
{
    if (!header)
        return -1;
    // A header taken over by copying still belongs to the source body, so an instance only
    // replaces its pointer.
    if (!isInstance_)
        delete header_;
    header_ = new CC5CgrRecordHeader(*header);
    return 1;
}

void CC5CgrPartBody::setViewRecord(CC5CgrViewRecord* view)
{
    // Setting the record already held must not delete it, as the pointer is stored again below.
    if (!isInstance_ && view != viewRecord_)
        delete viewRecord_;
    viewRecord_ = view;
}

void CC5CgrPartBody::setTransform(const float transform[16])
{
    std::copy(transform, transform + 16, transform_);
}

int CC5CgrPartBody::addVertex(float* xyz)
{
    std::unique_ptr<float[]> owned(xyz);
    if (!owned)
        return -1;
    appendOwned(vertices_, std::move(owned));
    return 1;
}

int CC5CgrPartBody::addFace(CC5CgrFace* face)
{
    std::unique_ptr<CC5CgrFace> owned(face);
    if (!owned)
        return -1;
    appendOwned(faces_, std::move(owned));
    return 1;
}

int CC5CgrPartBody::addEdge(CC5CgrEdgeData* edge)
{
    std::unique_ptr<CC5CgrEdgeData> owned(edge);
    if (!owned)
        return -1;
    appendOwned(edges_, std::move(owned));
    return 1;
}

int CC5CgrPartBody::addPoint(CC5CgrPoint* point)
{
    std::unique_ptr<CC5CgrPoint> owned(point);
    if (!owned)
        return -1;
    appendOwned(points_, std::move(owned));
    return 1;
}
