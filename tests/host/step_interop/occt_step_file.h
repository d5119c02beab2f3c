#pragma once
// A STEP file as OCCT reads it: the load status, the failures and warnings
// of OCCT's checks, and the entities of the file model for inspection.

#include <string>
#include <vector>

#include <Interface_Static.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <StepData_StepModel.hxx>
#include <TDocStd_Document.hxx>

namespace cv5test {

class OcctStepFile {
 public:
  explicit OcctStepFile(const std::string& path);

  bool loaded() const { return loaded_; }
  // One line per failure (or warning) that OCCT's checks found in the file.
  const std::vector<std::string>& failures() const { return failures_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

  Handle(StepData_StepModel) model() const { return model_; }
  // The entities of the file of type T, in file order.
  template <class T>
  std::vector<Handle(T)> entities() const {
    std::vector<Handle(T)> found;
    for (Standard_Integer i = 1; i <= model_->NbEntities(); ++i) {
      Handle(T) e = Handle(T)::DownCast(model_->Value(i));
      if (!e.IsNull()) found.push_back(e);
    }
    return found;
  }

  // Transfers the file into an XCAF document; false when OCCT's transfer fails.
  // Without healing OCCT builds the shapes as the file states them, without
  // its shape fixes after the transfer (which mend what they find, and on
  // faces bounded by p-curves alone intersect the p-curves pairwise).
  bool transfer(Handle(TDocStd_Document)& document, bool healing = true);

 private:
  STEPCAFControl_Reader reader_;
  Handle(StepData_StepModel) model_;
  bool loaded_ = false;
  std::vector<std::string> failures_;
  std::vector<std::string> warnings_;
};

}  // namespace cv5test
