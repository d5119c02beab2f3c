#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "host/model/kestrel_options.h"
#include "host/model/representation.h"
#include "host/model/shells.h"
#include "host/step/import_command.h"
#include "reader/cgm/cgm_record_access.h"
#include "reader/cgm/cgm_record_table.h"
#include "reader/entities/c5_body_entity.h"
#include "reader/entities/c5_part_entity.h"
#include "reader/storage/reader_state.h"
#include "tests/support/corpus_documents.h"
#include "translator/cv5_import_entry.h"
#include "tests/support/model_skeleton.h"
#include "tests/support/output_capture.h"
#include "translator/adapters/c5k_entity_creator.h"
#include "translator/adapters/c5k_shell_extent.h"
#include "translator/c5_options.h"
#include "translator/cv5_catia_v5_import.h"

// Bodies of real parts that are not shown, so that a conversion leaves them
// out, converted alone through the translator's adapters and read back by
// OCCT: a skin facing inward inside another skin of its body is its void.
namespace {

namespace fs = std::filesystem;
using namespace oxModelDefn;

// The one body of a part converted as the part walk would convert it.
class BodyImport : public oxTranslatorCATIA5::cv5CatiaV5Import {
 public:
  ox::Reference<model> run(const fs::path& path, int32_t body) {
    initialize(oxOS::Filename(path.string()));
    ox::Reference<model> converted;
    if (isAborted()) return converted;
    CC5ExportEntityCreator* previous = setExportEntityCreator(&creator_);
    createKestrelModel("CATIA_V5");
    setCgrReading(1);
    enableFeatureReading();
    setExportFilterMode(1);
    {
      std::unique_ptr<CC5PartEntity> part(openPartDocument(path.string().c_str(), nullptr));
      if (part) {
        createProduct(oxString::IString(path.string()), oxString::IString("body"));
        setPartDocument(part.get());
        CC5BodyEntity entity(body, nullptr);
        entity.exportEntity();
        setPartDocument(nullptr);
        converted = getModel();
      }
    }
    setExportEntityCreator(previous);
    finalize();
    return converted;
  }

 private:
  oxTranslatorCATIA5::C5K_EntityCreator creator_;
};

// The body record whose skins include the skin record; -1 when none. Bodies
// of the corpus are records 513 and 523.
int32_t bodyOfSkin(int32_t skin) {
  for (int32_t i = 0; i < getCgmRecordCount(); ++i) {
    if (getCgmRecordType(i) != 513 && getCgmRecordType(i) != 523) continue;
    for (int32_t k = 0; k < getCgmRecordRefCount(i); ++k)
      if (getCgmRecordRef(i, k) == skin) return i;
  }
  return -1;
}

struct Written {
  ox::Reference<model> converted;
  std::vector<ox::Reference<manifold_solid_brep>> solids;
  std::string messages;
  TopoDS_Shape read;  // null when OCCT cannot read the file
};

class VoidSkinsCorpusInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "cv5_voids_" + std::to_string(::getpid()) + ".step";
    kestrel_option_manager::getInstance()->registerOptions(std::make_unique<oxTranslatorCATIA5::catiaV5InputOptions>());
  }
  void TearDown() override {
    std::remove(path_.c_str());
    kestrel_option_manager::getInstance()->unregisterOptions(oxString::CString(oxTranslatorCATIA5::kCatiaV5InputName));
  }

  // The body (or the body of the skin) of the part converted alone, written
  // and read back.
  Written convert(const fs::path& part, int32_t record, bool isSkin) {
    Written w;
    cv5test::OutputCapture messages;
    const int status = cv5step::runImportCommand({part.string(), "-o", path_}, [&](const oxOS::Filename&) {
      int32_t body = record;
      if (isSkin) {
        // The records are read once the part is open: find the body then.
        body = -1;
        std::unique_ptr<CC5PartEntity> open(openPartDocument(part.string().c_str(), nullptr));
        if (open) body = bodyOfSkin(record);
      }
      EXPECT_GE(body, 0) << "no body holds skin " << record;
      if (body >= 0) w.converted = BodyImport().run(part, body);
      return w.converted;
    });
    w.messages = messages.text();
    EXPECT_EQ(status, cv5step::kImportOk) << w.messages;
    if (w.converted && w.converted->getDefinition())
      for (const auto& product : w.converted->getDefinition()->getProductShapes())
        if (product && product->getShape())
          for (const auto& item : product->getShape()->getItems())
            if (auto solid = item.dynamicCast<manifold_solid_brep>()) w.solids.push_back(solid);
    STEPControl_Reader reader;
    if (reader.ReadFile(path_.c_str()) == IFSelect_RetDone) {
      reader.TransferRoots();
      w.read = reader.OneShape();
    }
    return w;
  }

  // The items written alone in a part and read back by OCCT; null when it
  // cannot read the file.
  TopoDS_Shape readBack(const std::vector<ox::Reference<representation_item>>& items) {
    cv5test::ModelSkeleton s = cv5test::makeModelSkeleton("shells", "shells.CATPart");
    for (const auto& item : items) s.shape->addItem(item);
    cv5test::OutputCapture messages;
    EXPECT_EQ(cv5step::runImportCommand({"/data/shells.CATPart", "-o", path_}, [&](const oxOS::Filename&) { return s.model; }),
              cv5step::kImportOk);
    STEPControl_Reader reader;
    if (reader.ReadFile(path_.c_str()) != IFSelect_RetDone) return {};
    reader.TransferRoots();
    return reader.OneShape();
  }

  std::string path_;
};

int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer e(shape, kind); e.More(); e.Next()) ++n;
  return n;
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

TEST_F(VoidSkinsCorpusInterop, TheInwardSlabOfAPcbPartIsAVoidOfItsSolid) {
  const fs::path part = cv5test::corpusRoot() / "r14/_history/6c19c43e3e/cad/pcb/Part62.CATPart";
  if (!fs::is_regular_file(part)) GTEST_SKIP() << "no corpus part " << part;
  const Written w = convert(part, 1395, false);
  EXPECT_EQ(w.messages.find("Warning: Skin"), std::string::npos) << w.messages;
  ASSERT_EQ(w.solids.size(), 1u) << w.messages;
  ASSERT_EQ(w.solids[0]->getNumVoids(), 1u);
  EXPECT_EQ(w.solids[0]->getOuter()->getFaces().size(), 53u);
  EXPECT_EQ(w.solids[0]->getVoid(0)->getFaces().size(), 6u);
  const double outer = oxTranslatorCATIA5::measureShell(*w.solids[0]->getOuter()).signedVolume;
  const double inner = oxTranslatorCATIA5::measureShell(*w.solids[0]->getVoid(0)).signedVolume;
  ASSERT_FALSE(w.read.IsNull());
  EXPECT_EQ(countOf(w.read, TopAbs_SOLID), 1);
  EXPECT_EQ(countOf(w.read, TopAbs_SHELL), 2);
  EXPECT_TRUE(BRepCheck_Analyzer(w.read).IsValid());
  const double volume = volumeOf(w.read);
  // Each shell alone as a solid, which OCCT turns outward: the solid with the
  // void holds the space between them.
  const TopoDS_Shape outerAlone = readBack({new manifold_solid_brep(w.solids[0]->getOuter())});
  const TopoDS_Shape voidAlone = readBack({new manifold_solid_brep(w.solids[0]->getVoid(0))});
  ASSERT_FALSE(outerAlone.IsNull());
  ASSERT_FALSE(voidAlone.IsNull());
  const double expected = volumeOf(outerAlone) - volumeOf(voidAlone);
  EXPECT_GT(volumeOf(voidAlone), 0.0);
  EXPECT_NEAR(volume, expected, 1e-4 * expected) << "OCCT integrates the fitted faces to about 1e-5";
  // The part walk with faces meets the body too: its solid is the one with a void.
  size_t withVoids = 0, solids = 0;
  {
    cv5test::OutputCapture messages;
    ox::Reference<model> whole = importCatiaV5File(oxOS::Filename(part.string()));
    ASSERT_TRUE(whole && whole->getDefinition());
    for (const auto& product : whole->getDefinition()->getProductShapes())
      for (const auto& item : product->getShape()->getItems())
        if (auto solid = item.dynamicCast<manifold_solid_brep>()) {
          ++solids;
          withVoids += solid->getNumVoids() != 0;
        }
  }
  EXPECT_EQ(withVoids, 1u);
  std::printf("Part62: the part walk converts %zu solids, %zu with a void\n", solids, withVoids);
  std::printf("Part62 body 1395: measured from edges %.4g outward, void %.4g; OCCT reads one solid of volume %.6g "
              "(outer shell %.6g, void %.6g)\n",
              outer, inner, volume, volumeOf(outerAlone), volumeOf(voidAlone));
}

// Thin plates inside the box of the display module's main skin face outward:
// solids of their own beside it, none a void.
TEST_F(VoidSkinsCorpusInterop, OutwardSkinsOfADisplayBodyStaySolidsOfTheirOwn) {
  const fs::path part = cv5test::corpusRoot() / "r14/_history/205fda6a3e/cad/display/2.0 LCD TFT Module - Without Glass.CATPart";
  if (!fs::is_regular_file(part)) GTEST_SKIP() << "no corpus part " << part;
  const Written w = convert(part, 29468, false);
  EXPECT_EQ(w.messages.find("Warning: Skin"), std::string::npos) << w.messages;
  ASSERT_EQ(w.solids.size(), 21u) << w.messages;
  size_t voids = 0;
  for (const auto& solid : w.solids) voids += solid->getNumVoids();
  EXPECT_EQ(voids, 0u);
  EXPECT_EQ(w.solids[0]->getOuter()->getFaces().size(), 829u);
  ASSERT_FALSE(w.read.IsNull());
  EXPECT_EQ(countOf(w.read, TopAbs_SOLID), 21);
  std::printf("display body 29468: %zu solids, OCCT volume %.6g\n", w.solids.size(), volumeOf(w.read));
}

// A single-skin solid that an estimate from its edges alone found facing
// inward: written, it faces outward, as the same faces in an open shell,
// whose facing OCCT keeps, show.
TEST_F(VoidSkinsCorpusInterop, TheSolidOfASingleSkinFacesOutward) {
  const fs::path part = cv5test::corpusRoot() / "r14/cad/innerend lang.CATPart";
  if (!fs::is_regular_file(part)) GTEST_SKIP() << "no corpus part " << part;
  const Written w = convert(part, 852, true);
  ASSERT_EQ(w.solids.size(), 1u) << w.messages;
  const auto& shell = w.solids[0]->getOuter();
  EXPECT_EQ(shell->getFaces().size(), 13u);
  ASSERT_FALSE(w.read.IsNull());
  EXPECT_EQ(countOf(w.read, TopAbs_SOLID), 1);
  EXPECT_TRUE(BRepCheck_Analyzer(w.read).IsValid());
  ox::Reference<shell_based_surface_model> open = new shell_based_surface_model;
  open->addShell(new open_shell(shell->getFaces()));
  const TopoDS_Shape faces = readBack({open});
  ASSERT_FALSE(faces.IsNull());
  const double solid = volumeOf(w.read), facing = volumeOf(faces);
  const double measured = oxTranslatorCATIA5::measureShell(*shell).signedVolume;
  std::printf("innerend lang skin 852: OCCT solid %.6g, same faces as an open shell %.6g, measured from edges %.4g\n",
              solid, facing, measured);
  EXPECT_GT(solid, 0.0);
  EXPECT_NEAR(facing, solid, 1e-4 * solid);
}

}  // namespace
