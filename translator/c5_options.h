/*
 * Registers the import options, takes their values from the command arguments and hands them out.
 * The constructor keeps the id that each registration returns, handleOption compares an incoming
 * id with these and calls the matching setter, and the getters read the stored value. A new option
 * therefore needs a default, a value, an id, a registration and a branch in handleOption.
 */
#pragma once
// The translator's option set "catiaV5Input". The host constructs it and
// registers it with its option manager; the translator finds it by name.
//
// The set is defined in this header alone, so that the host program can
// register it without linking the translator library.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/base/ox_os_output.h"
#include "host/base/ox_string.h"
#include "host/model/kestrel_options.h"

namespace oxTranslatorCATIA5 {

inline constexpr const char* kCatiaV5InputName = "catiaV5Input";

// What each option query answers when no option set is registered.
struct catiaV5InputDefaults {
  // The value fields of catiaV5InputOptions start from these same constants, so an untouched
  // option set answers just as no set at all. The help texts in the constructor repeat the values
  // in words and have to be changed along with them.
  static constexpr bool wantSolids = true;
  static constexpr bool wantSheets = true;
  static constexpr bool wantCurves = true;
  static constexpr bool wantPoints = true;
  static constexpr bool wantInvisible = false;
  static constexpr bool wantInfinite = false;
  static constexpr bool wantUnstitch = false;
  static constexpr float fitTolerance = 0.01f;
};

// The ids are whatever registration returned for this object, so they mean something only in
// comparison with its own fields.
class catiaV5InputOptions : public oxModelDefn::kestrel_options {
 public:
  explicit catiaV5InputOptions(const oxString::CString& name = oxString::CString(kCatiaV5InputName));
  ~catiaV5InputOptions() override = default;

  // Sets the value of the option id from its first argument: a flag is true
  // exactly when the argument is "1"; the tolerance is read as a decimal
  // number. Always 0.
  int handleOption(int32_t id) override;
  void usage() override;

  void setWantSolids(bool value) { want_solids_ = value; }
  void setWantSheets(bool value) { want_sheets_ = value; }
  // The setters that call report print a line at each call, even when the value stays the same or
  // the call comes from code and not from an option.
  void setWantCurves(bool value) { want_curves_ = value; report("wantCurves", value); }
  void setWantPoints(bool value) { want_points_ = value; report("wantPoints", value); }
  void setWantInvisible(bool value) { want_invisible_ = value; report("wantInvisible", value); }
  void setWantInfinite(bool value) { want_infinite_ = value; }
  void setWantUnstitch(bool value) { want_unstitch_ = value; report("wantUnstitch", value); }
  void setFitTolerance(float value) { fit_tolerance_ = value; }

  bool getWantSolids() const { return want_solids_ != 0; }
  bool getWantSheets() const { return want_sheets_ != 0; }
  bool getWantCurves() const { return want_curves_ != 0; }
  bool getWantPoints() const { return want_points_ != 0; }
  bool getWantInvisible() const { return want_invisible_ != 0; }
  bool getWantInfinite() const { return want_infinite_ != 0; }
  bool getWantUnstitch() const { return want_unstitch_ != 0; }
  float getFitTolerance() const { return fit_tolerance_; }

 private:
  // The line begins with the name of the set, as in "catiaV5Input -wantCurves" followed by the
  // flag as text.
  void report(const char* option, bool value) {
    getOutput()("%s -%s %s\n", getName().asChar(), option, oxOS::AppOutputStream::aBool(value));
  }
  // The option must be added first, because the deprecation mark and the help text are attached
  // through the id that addOption returns. The mark does not disable anything here: handleOption
  // still applies a deprecated option.
  int32_t add(const char* name, const char* type, bool deprecated, const char16_t* help) {
    int32_t id = getOpt().addOption(oxString::CString(name), oxString::CString(type));
    if (deprecated) getOpt().markOptionDeprecated(id);
    getOpt().addOptionUsage(id, oxString::IString(help));
    return id;
  }

  // These have no initialisers and are all assigned in the constructor; handleOption must not
  // compare against an id that was not set there.
  int32_t want_solids_id_;
  int32_t want_sheets_id_;
  int32_t want_curves_id_;
  int32_t want_points_id_;
  int32_t want_invisible_id_;
  int32_t want_infinite_id_;
  int32_t want_unstitch_id_;
  int32_t fit_tolerance_id_;

  uint8_t want_solids_ = catiaV5InputDefaults::wantSolids;
  uint8_t want_sheets_ = catiaV5InputDefaults::wantSheets;
  uint8_t want_curves_ = catiaV5InputDefaults::wantCurves;
  uint8_t want_points_ = catiaV5InputDefaults::wantPoints;
  uint8_t want_invisible_ = catiaV5InputDefaults::wantInvisible;
  uint8_t want_infinite_ = catiaV5InputDefaults::wantInfinite;
  uint8_t want_unstitch_ = catiaV5InputDefaults::wantUnstitch;
  float fit_tolerance_ = catiaV5InputDefaults::fitTolerance;
};

inline catiaV5InputOptions::catiaV5InputOptions(const oxString::CString& name) : kestrel_options(name) {
  want_solids_id_ = add("wantSolids", "bool", true, u"want the solid bodies to be imported. Default true.");
  want_sheets_id_ =
      add("wantSheets", "bool", true, u"want the skins or open bodies to be imported. Default true.");
  want_curves_id_ = add("wantCurves", "bool", false, u"want the curves to be imported. Default true.");
  want_points_id_ = add("wantPoints", "bool", false, u"want the points to be imported. Default true.");
  want_invisible_id_ =
      add("wantInvisible", "bool", false, u"want the invisible (noshow) geometry imported. Default false.");
  want_infinite_id_ =
      add("wantInfinite", "bool", true, u"want the infinite (unbounded) geometry imported. Default false.");
  want_unstitch_id_ =
      add("wantUnstitch", "bool", false, u"convert solids and open sheet bodies to surfaces. Default false.");
  fit_tolerance_id_ =
      add("fitTolerance", "float", true, u"tolerance value for fitting geometry to BSpline. Default 0.01.");
}

inline int catiaV5InputOptions::handleOption(int32_t id) {
  const oxString::IString& arg = getOpt().getOptionArg(0);
  // Any other text turns a flag off, "true" and "yes" included.
  bool flag = arg.equal(oxString::IString("1"));
  if (id == want_solids_id_) {
    setWantSolids(flag);
  } else if (id == want_sheets_id_) {
    setWantSheets(flag);
  } else if (id == want_curves_id_) {
    setWantCurves(flag);
  } else if (id == want_points_id_) {
    setWantPoints(flag);
  } else if (id == want_invisible_id_) {
    setWantInvisible(flag);
  } else if (id == want_infinite_id_) {
    setWantInfinite(flag);
  } else if (id == want_unstitch_id_) {
    setWantUnstitch(flag);
  } else if (id == fit_tolerance_id_) {
    // A tolerance that is not a finite decimal number keeps the value it had.
    const std::string& text = arg.asMultibyte();
    // strtod stops at the first character it cannot use and leaves end there. The text counts as a
    // number only if end reached the terminating zero, so "0.05" is taken and "0.05mm" is refused.
    char* end = nullptr;
    // strtod does not clear errno on success, so an ERANGE left by an earlier call would make a
    // good number look out of range.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: nothing is converted, yet end already points at the
    // terminating zero. isfinite is there for "inf" and "nan", which strtod accepts as numbers.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
      getOutput()("%s -fitTolerance %s is not a number, keeping %g\n", getName().asChar(), text.c_str(),
                  static_cast<double>(fit_tolerance_));
    } else {
      setFitTolerance(static_cast<float>(value));
    }
  }
  // An id that matches none of the options changes nothing and gives the same result.
  return 0;
}

inline void catiaV5InputOptions::usage() {
  getOutput()("The %s service is the translator for CATIA V5 (CATPart, CATProduct) files.\n", getName().asChar());
  kestrel_options::usage();
}

}  // namespace oxTranslatorCATIA5
