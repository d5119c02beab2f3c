#pragma once

#include "host/base/ox_containers.h"
#include "host/base/ox_reference.h"
#include "host/model/shells.h"
#include "reader/entities/c5_export_entity.h"

class CC5Entity;

namespace oxTranslatorCATIA5 {

// Turns the faces that the face adapters of one skin hand in into one shell:
// a solid under a body, a surface model anywhere else, or with wantUnstitch
// the faces as separate surfaces. It converts no face itself.
class C5K_Skin : public CC5ExportEntity {
 public:
  C5K_Skin();
  ~C5K_Skin() override;
  // 1 to export the faces (also when the skin is skipped or reused), 0 for
  // no skin.
  int beginExport() override;
  // Builds the shell and the item and puts it in the shape representation;
  // 0 with a message when no face arrived.
  int endExport() override;

  // Appends oriented_face(face, orientation) for a face; anything else is
  // ignored. The number of collected faces.
  int addSkinFace(const ox::Reference<oxModelDefn::representation_item>& item, bool orientation);
  // A closed (solid) or open shell over the collected faces; null without one.
  ox::Reference<oxModelDefn::connected_face_set> buildShell(bool solid);
  // The solid or surface model over the shell just built; null without one.
  ox::Reference<oxModelDefn::geometric_representation_item> buildShellModel();
  // The face's name, layer and colour on the item.
  static void assignFaceAttributes(CC5Entity* face, const ox::Reference<oxModelDefn::representation_item>& item);

  bool isSolid() const { return solid_; }
  const ox::vector<ox::Reference<oxModelDefn::face>>& getFaces() const { return faces_; }

 private:
  bool solid_ = false;
  int face_count_ = 0;
  ox::vector<ox::Reference<oxModelDefn::face>> faces_;
  ox::vector<ox::Reference<oxModelDefn::connected_face_set>> shells_;
  bool done_ = false;
  bool skipped_ = false;
};

}  // namespace oxTranslatorCATIA5
