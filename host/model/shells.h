#pragma once
// Sets of faces and what is built from them: shells, the solid bounded by a
// closed shell, the surface model made of shells, and the geometric set.

#include "host/base/ox_containers.h"
#include "host/model/topology.h"

namespace oxModelDefn {

class connected_face_set : public representation_item {
 public:
  explicit connected_face_set(const ox::vector<ox::Reference<face>>& faces) : faces_(faces) {}
  const ox::vector<ox::Reference<face>>& getFaces() const { return faces_; }

 private:
  ox::vector<ox::Reference<face>> faces_;
};

class open_shell : public connected_face_set {
 public:
  using connected_face_set::connected_face_set;
};

class closed_shell : public connected_face_set {
 public:
  using connected_face_set::connected_face_set;
};

// The solid inside its outer shell, less the space inside each of its void
// shells. Every face of the solid faces out of the material, so the faces of
// a void face into the void.
class manifold_solid_brep : public geometric_representation_item {
 public:
  explicit manifold_solid_brep(const ox::Reference<closed_shell>& outer) : outer_(outer) {}
  const ox::Reference<closed_shell>& getOuter() const { return outer_; }
  void addVoid(const ox::Reference<closed_shell>& shell) {
    if (shell) voids_.append(shell);
  }
  size_t getNumVoids() const { return voids_.size(); }
  // Null past the last void.
  ox::Reference<closed_shell> getVoid(size_t i) const { return i < voids_.size() ? voids_[i] : nullptr; }

 private:
  ox::Reference<closed_shell> outer_;
  ox::vector<ox::Reference<closed_shell>> voids_;
};

class shell_based_surface_model : public geometric_representation_item {
 public:
  void addShell(const ox::Reference<connected_face_set>& shell) {
    if (shell) shells_.append(shell);
  }
  size_t getNumShells() const { return shells_.size(); }
  const ox::Reference<connected_face_set>& getShell(size_t i) const { return shells_[i]; }

 private:
  ox::vector<ox::Reference<connected_face_set>> shells_;
};

// A collection of geometric items without topology.
class geometric_set : public geometric_representation_item {
 public:
  void addItem(const ox::Reference<geometric_representation_item>& item) {
    if (item) items_.append(item);
  }
  size_t getNumItems() const { return items_.size(); }
  const ox::vector<ox::Reference<geometric_representation_item>>& getItems() const { return items_; }

 private:
  ox::vector<ox::Reference<geometric_representation_item>> items_;
};

class geometric_set_iterator {
 public:
  explicit geometric_set_iterator(const ox::Reference<geometric_set>& set) : set_(set) {}
  void first() { index_ = 0; }
  bool isDone() const { return !set_ || index_ >= set_->getNumItems(); }
  void next() { ++index_; }
  const ox::Reference<geometric_representation_item>& current() const { return set_->getItems()[index_]; }

 private:
  ox::Reference<geometric_set> set_;
  size_t index_ = 0;
};

}  // namespace oxModelDefn
