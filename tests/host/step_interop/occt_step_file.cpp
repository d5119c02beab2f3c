/*
 * Loads a STEP file with OCCT, turns its check results into plain text lines, and builds an XCAF
 * document from it on request. The constructor reads the file once and keeps the reader; transfer
 * works on what that reader holds, so callers check loaded() first. After a failed read the model
 * handle stays null and both message lists stay empty.
 */
#include "tests/host/step_interop/occt_step_file.h"

#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <TCollection_AsciiString.hxx>
#include <XCAFApp_Application.hxx>
#include <XSControl_WorkSession.hxx>

namespace cv5test {

namespace {

// OCCT numbers the messages of a check from 1. A null message becomes "?", so the finding still
// gets its line in the list.
std::string describe(const Handle(Interface_Check)& check, Standard_Integer i, bool failure) {
  Handle(TCollection_HAsciiString) message = failure ? check->Fail(i) : check->Warning(i);
  return message.IsNull() ? std::string("?") : std::string(message->ToCString());
}

}  // namespace

OcctStepFile::OcctStepFile(const std::string& path) {
  loaded_ = reader_.ReadFile(path.c_str()) == IFSelect_RetDone;
  if (!loaded_) return;
  model_ = Handle(StepData_StepModel)::DownCast(reader_.ChangeReader().Model());
  Interface_CheckIterator checks = reader_.ChangeReader().WS()->ModelCheckList(Standard_True);
  for (checks.Start(); checks.More(); checks.Next()) {
    const Handle(Interface_Check)& check = checks.Value();
    std::string where = "#" + std::to_string(checks.Number()) + ": ";
    for (Standard_Integer i = 1; i <= check->NbFails(); ++i) failures_.push_back(where + describe(check, i, true));
    for (Standard_Integer i = 1; i <= check->NbWarnings(); ++i) warnings_.push_back(where + describe(check, i, false));
  }
}

bool OcctStepFile::transfer(Handle(TDocStd_Document)& document, bool healing) {
  Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
  application->NewDocument("MDTV-XCAF", document);
  reader_.SetColorMode(true);
  reader_.SetLayerMode(true);
  reader_.SetNameMode(true);
  if (healing) return reader_.Transfer(document);
  // The sequence of shape fixes is named by a setting; one that names no
  // operator leaves the shapes as transferred. The settings are global to
  // OCCT, so the default sequence comes back after the transfer.
  static const char* const kNoFixes = "cv5.nofixes";
  // The settings outlive this object, so the empty sequence is registered only if no earlier
  // transfer has done it.
  if (!Interface_Static::IsPresent("cv5.nofixes.exec.op")) Interface_Static::Init("XSTEP", "cv5.nofixes.exec.op", 't', "");
  // Both values are copied into strings before SetCVal replaces them, because CVal hands back a
  // pointer to OCCT's own storage.
  const std::string resource = Interface_Static::CVal("read.step.resource.name");
  const std::string sequence = Interface_Static::CVal("read.step.sequence");
  Interface_Static::SetCVal("read.step.resource.name", "");
  Interface_Static::SetCVal("read.step.sequence", kNoFixes);
  const bool done = reader_.Transfer(document);
  Interface_Static::SetCVal("read.step.resource.name", resource.c_str());
  Interface_Static::SetCVal("read.step.sequence", sequence.c_str());
  return done;
}

}  // namespace cv5test
