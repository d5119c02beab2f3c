#include "translator/adapters/c5k_skin.h"

#include <cmath>
#include <map>
#include <memory>

#include "host/model/text_entities.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_geom_bounded_surface.h"
#include "reader/entities/c5_skin_entity.h"
#include "translator/adapters/c5k_body.h"
#include "translator/adapters/c5k_shell_extent.h"
#include "translator/adapters/c5k_unstitched_faces.h"
#include "translator/c5_name_text.h"
#include "translator/catia5_import.h"

namespace oxTranslatorCATIA5 {

namespace {

bool hasOwnColour(CC5Entity* skin) {
  int rgb[3] = {-1, -1, -1};
  return skin->getColor(rgb) == 1 && rgb[0] != -1 && rgb[1] != -1 && rgb[2] != -1;
}

// CATIA keeps a void of a solid as a further skin of its body, whose faces
// face into the void. Only the skins of a body of several skins can be one,
// so only they pay for measuring their shell.
C5K_Body* bodyOfSeveralSkins(CC5Entity* skin) {
  auto* body = dynamic_cast<CC5BodyEntity*>(skin->getParent());
  if (!body || body->getSkinCount() < 2) return nullptr;
  return dynamic_cast<C5K_Body*>(body->getExportEntity());
}

// A point of each face's surface amid the face's parameter box, by face
// record: fanned from there a curved face measures close to its volume.
std::map<int32_t, oxLinear::Point> faceApexes(CC5SkinEntity* skin) {
  std::map<int32_t, oxLinear::Point> apexes;
  for (const auto& face : skin->getFaces()) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0, P[3];
    if (!face || face->getUVRange(&u0, &u1, &v0, &v1) != 1) continue;
    std::unique_ptr<CC5GeomSurface> surface = face->getSurface();
    if (surface && surface->evalPoint(0.5 * (u0 + u1), 0.5 * (v0 + v1), P, nullptr, nullptr, nullptr, nullptr, nullptr) == 1)
      apexes[face->getId()] = oxLinear::Point(P);
  }
  return apexes;
}

}  // namespace

C5K_Skin::C5K_Skin() = default;

C5K_Skin::~C5K_Skin() = default;

int C5K_Skin::beginExport() {
  auto* skin = dynamic_cast<CC5SkinEntity*>(getEntity());
  if (!skin || skin->getType() != kEntitySkin) return 0;
  if (skin->isAxisSystemPlanes() == 1) {
    skipped_ = true;
    return 1;
  }
  face_count_ = skin->getFaceCount();
  if (face_count_ == 1) {
    std::unique_ptr<CC5GeomBoundedSurface> face(skin->getFace(0));
    if (face && face->hasFiniteExtent() == 0) {
      skipped_ = true;
      return 1;
    }
  }
  CC5Entity* parent = skin->getParent();
  solid_ = parent && parent->getType() == kEntityBody;
  ox::Reference<oxModelDefn::entity> processed = catia5Import::getImporter()->getProcessedItem(skin->getId());
  // Unstitched, a skin left its faces' surfaces, whatever its owner: a set of
  // them, or the one surface.
  const bool unstitched =
      bool(processed.dynamicCast<oxModelDefn::geometric_set>()) || bool(processed.dynamicCast<oxModelDefn::surface>());
  // A solid that lacked faces was written as an open shell: that is its item.
  const bool shellModel = bool(processed.dynamicCast<oxModelDefn::shell_based_surface_model>());
  const bool reusable = unstitched || shellModel ||
                        (solid_ && bool(processed.dynamicCast<oxModelDefn::manifold_solid_brep>()));
  if (reusable) {
    done_ = true;
    return endExport();
  }
  return 1;
}

int C5K_Skin::endExport() {
  CC5Entity* skin = getEntity();
  if (!skin) return 0;
  if (skipped_ || done_) return 1;
  catia5Import* importer = catia5Import::getImporter();
  // A solid whose faces did not all arrive has holes: a closed shell of it
  // would be an invalid solid, an open shell keeps the faces that were made.
  if (solid_ && !faces_.isEmpty() && static_cast<int>(faces_.size()) < face_count_) {
    importer->output()("Warning: Skin %s has %d of %d faces; written as an open shell\n", skin->getName(),
                       static_cast<int>(faces_.size()), face_count_);
    solid_ = false;
  }
  ox::Reference<oxModelDefn::connected_face_set> shell = buildShell(solid_);
  if (!shell) {
    importer->output()("Could not convert Skin %s.\n", skin->getName());
    return 0;
  }
  done_ = true;
  faces_.clear();
  ox::Reference<oxModelDefn::geometric_representation_item> item = buildShellModel();
  shells_.clear();
  if (!item) return 1;
  // The attributes go to what the shape representation receives: a style or
  // layer on the solid left behind would bring it back into the file.
  item = unstitchSkinItem(item, false);
  if (auto solid = item.dynamicCast<oxModelDefn::manifold_solid_brep>()) {
    if (C5K_Body* body = bodyOfSeveralSkins(skin)) {
      auto* entity = dynamic_cast<CC5SkinEntity*>(skin);
      const C5K_ShellExtent extent =
          measureShell(*solid->getOuter(), entity ? faceApexes(entity) : std::map<int32_t, oxLinear::Point>());
      if (extent.signedVolume >= 0.0) {
        body->addSolid(solid, extent);
      } else if (ox::Reference<oxModelDefn::manifold_solid_brep> around = body->findSolidAround(extent)) {
        // The void's faces face as its solid's boundary faces: into it. It
        // takes no attributes: a style on its own solid would bring that
        // solid back into the file.
        around->addVoid(solid->getOuter());
        importer->markProcessedID(skin->getId(), solid);
        return 1;
      } else {
        importer->output()("Warning: Skin %s faces inward and lies in no other solid of its body; written as a solid\n",
                           skin->getName());
      }
    }
  }
  // A skin coloured by itself names and colours its own item; the others
  // take their first face's.
  if (hasOwnColour(skin)) {
    importer->assignAttributes(skin, item);
  } else if (face_count_ != 0) {
    auto* entity = dynamic_cast<CC5SkinEntity*>(skin);
    std::unique_ptr<CC5GeomBoundedSurface> first(entity ? entity->getFace(0) : nullptr);
    if (first) assignFaceAttributes(first.get(), item);
  }
  importer->markProcessedID(skin->getId(), item);
  ox::Reference<oxModelDefn::shape_representation> rep = importer->getShapeRepresentation();
  if (rep && !rep->isItemPresent(item)) rep->addItem(item);
  return 1;
}

int C5K_Skin::addSkinFace(const ox::Reference<oxModelDefn::representation_item>& item, bool orientation) {
  ox::Reference<oxModelDefn::face> face = item.dynamicCast<oxModelDefn::face>();
  if (face) {
    ox::Reference<oxModelDefn::face> oriented = new oxModelDefn::oriented_face(face, orientation);
    oriented->setStepID(face->getStepID());
    faces_.append(oriented);
  }
  return static_cast<int>(faces_.size());
}

ox::Reference<oxModelDefn::connected_face_set> C5K_Skin::buildShell(bool solid) {
  if (faces_.isEmpty()) return nullptr;
  ox::Reference<oxModelDefn::connected_face_set> shell;
  if (solid)
    shell = new oxModelDefn::closed_shell(faces_);
  else
    shell = new oxModelDefn::open_shell(faces_);
  shells_.append(shell);
  return shell;
}

ox::Reference<oxModelDefn::geometric_representation_item> C5K_Skin::buildShellModel() {
  if (shells_.isEmpty()) return nullptr;
  const ox::Reference<oxModelDefn::connected_face_set>& shell = shells_[shells_.size() - 1];
  if (auto closed = shell.dynamicCast<oxModelDefn::closed_shell>())
    if (solid_) return new oxModelDefn::manifold_solid_brep(closed);
  ox::Reference<oxModelDefn::shell_based_surface_model> model = new oxModelDefn::shell_based_surface_model();
  model->addShell(shell);
  return model;
}

void C5K_Skin::assignFaceAttributes(CC5Entity* face, const ox::Reference<oxModelDefn::representation_item>& item) {
  if (!face || !item) return;
  catia5Import* importer = catia5Import::getImporter();
  const char* name = face->getName();
  if (name && *name) item->setName(new oxModelDefn::label(oxString::IString(nameAsUtf8(name))));
  const int layer = face->getLayer();
  if (layer != -1) importer->assignLayer(item, layer);
  auto* bounded = dynamic_cast<CC5GeomBoundedSurface*>(face);
  if (!bounded) return;
  int rgb[3] = {-1, -1, -1};
  int found = 0;
  bounded->getFaceColor(rgb, &found);
  if (found && rgb[0] != -1 && rgb[1] != -1 && rgb[2] != -1) {
    const double colour[3] = {std::fabs(rgb[0] / 255.0), std::fabs(rgb[1] / 255.0), std::fabs(rgb[2] / 255.0)};
    importer->assignStyle(item, colour);
  }
}

}  // namespace oxTranslatorCATIA5
