/*
 * Maps the identifier bytes of a feature catalog in the stream to an entry of a fixed table, and a
 * catalog and type index to names. readTypeDefinition() walks one type definition, lets
 * identifyCatalog() match its identifier run through matchCatalogIdentifier(), and stores both
 * indexes in the caller's CC5TypeDefinition. The name getters then turn these indexes into text.
 * The table is constant, so lookups share no changing state, but the two stream functions move the
 * cursor of the process-wide tagged stream and depend on where it stands when they are called.
 */
#include "reader/features/feature_catalogs.h"

#include <cstring>
#include <iterator>

#include "reader/util/tag_stream.h"

// The type names of each catalog, by type index.

namespace {

// CC5_CATHybridShape_feat
const char* const kTypeNames0[] = {
    "GSMSpecObject_Broken", "GSMCatalogManager", "GSMGeom", "03GSMZeroDim", "GSMMonoDim",
    "GSMBiDim", "GSMOperation", "GSMPrimitive", "GSMInter", "GSMInternal", "GSMPoint",
    "GSMPointCoord", "GSMPointOnSurface", "GSMPointOnPlane", "GSMpointOnCurve", "GSMpointCenter",
    "GSMpointTangent", "GSMLine", "GSMLinePtPt", "GSMLinePtDir", "GSMLineAngle", "GSMLineTangency",
    "GSMLineNormal", "GSMLineNormalCrv", "GSMCircle", "GSMCircleCtrRad", "GSMCircleCtrPt",
    "GSMCircle3Points", "GSMCircle2pointsRad", "GSMCircleBitangentRad", "GSMCircleBitangentPt",
    "GSMCircleTritangent", "GSMCurvePar", "GSMCurve", "GSMConnect", "GSMCorner", "GSMBoundary",
    "GSMDevelop", "GSMDirection", "GSMPositionTransfo", "GSMPlane", "GSMPlaneEquation",
    "GSMPlane3Points", "GSMPlane2lines", "GSMPlane1line1pt", "GSMPlane1Curve", "GSMPlanetangent",
    "GSMPlaneNormal", "GSMPlaneoffset", "GSMPlaneoffsetPt", "GSMPlaneAngle", "GSMPlaneMean",
    "GSMOffset", "GSMSweep", "GSMSweepSegment", "GSMSweepCircle", "GSMSweepUnspec", "GSMFill",
    "GSMFillBoundary", "GSMLoft", "GSMLoftSection", "GSMLoftGuide", "GSMFillet",
    "GSMFilletBiTangent", "GSMFilletIntersect", "GSMProject", "GSMAssemble", "GSMInverse",
    "GSMsplit", "GSMTrim", "GSMExtrapol", "GSMnear", "GSMTransfo", "GSMScaling", "GSMSymmetry",
    "GSMRotate", "GSMTranslate", "GSMAffinity", "GSMExtrude", "GSMRevol", "GSMExtract",
    "CATSpecObject_Broken", "GSMPointBetween", "GSMPointCKE", "GSMCurvePt", "GSMDevelopPosInputs",
    "GSMSweepUnspecPosInputs", "GSMExtremum", "VisGrp", "CATspecobject_Broken", "GSMLineBiTangent",
    "GSMConic", "GSMHelix", "GSMBlend", "GSMBlendLimit", "GSMCombine", "GSMHealing", "GSMLaw",
    "CATSpecobject_Broken", "GSMSpine", "GSMSweepConic", "GSMSweepConicExtendedGuide",
    "GSMSweepSketch", "GSMCoupling", "GSMCouplingPoint", "GSMReflectLine", "GSMLawDistProj",
    "CATSpecObject_Broken", "GSMWSupportSet", "GSMWSupport", "GSMGrid", "GSMCartGrid",
    "GSMExtractContour", "GSMCurveSmooth", "GSMExtrmumPolar", "GSMSweepVarSketch",
    "GSMRollingOffset", "CATSpecObject_Broken", "GSMLineBisecting", "GSMSpiral", "GSMLineBisecting",
    "GSOJunction", "GSOJunctionSection", "GSOJunctionConstraint", "GSMSphere", "GSMWrapCurve",
    "GSMWrapCurveDeform", "GSOBump", "CATSpecobject_Broken", "GSMLineCorner", "GSMLineCornerPoint",
    "GSMSimilarCurve", "GSMAxisToAxis", "GSMSeatDiabolo", "GSMCurvePtCstCrv", "GSMGridSet",
    "GSMGridSubSet", "GSMGridFace", "GSMNewGrid", "CATSpecObject_Broken", "GSMMidpoint",
    "GSMEndpoint", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "GSMMultiSel", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "GSMAxisExplicit",
};

// CC5_CATUdfDesign_feat
const char* const kTypeNames1[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "UdfTemplate", "UdfFeatureSet", "UdfFeature",
    "CATSpecObject_Broken", "UdfFeatureOutput", "CATSpecObject_Broken",
};

// CC5_WF3D_feat
const char* const kTypeNames2[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "SketchElement", "2DGeometry", "2DCurve",
    "2DConic", "ImportedGeomSet", "Sketch", "2DAxis_HDirection", "2DAxis_VDirection",
    "SolveManager", "SketchSupport", "2DPoint", "2DLine", "2DCircle", "2DEllipse", "2DParabola",
    "2DHyperbola", "2DSplineCurve", "2DCstPoint", "2DCstPoint_Tangent", "2DUnspec", "2DContour",
    "Projected3DGeometrySet", "Projected2DGeometrySet", "Intersected3DGeometrySet",
    "Intersected2DGeometrySet", "Imported3DGeometry", "2DAxis_Origin", "2DPointOnCurve",
    "SketchUserObject", "2DFrozenSpline", "2DCurveEquation", "2DDetail", "2DDatum", "2DPolyline",
    "R6ProjectedGeometrySet", "R6IntersectedGeometrySet", "R6SilhouetteGeometrySet",
    "R7ProjectedGeometrySet", "R7IntersectedGeometrySet", "R7SilhouetteGeometrySet",
    "OffsetGeometrySet", "R7Imported3DGeometry",
};

// CC5_AxisSystem_feat
const char* const kTypeNames3[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "AxisSystem", "CATSpecObject_Broken",
};

// CC5_KWERuleBase_feat
const char* const kTypeNames4[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "CATKWEGenericRuleBaseComponent", "Boolean",
    "String", "String", "SolverEnum0", "SolverEnum0", "CATKWERuleSet", "Boolean", "String",
    "String", "SolverEnum0", "Real", "CATKWERuleBase", "Boolean", "String", "String", "SolverEnum0",
    "Real", "Boolean", "OutputFormatEnum", "OutputFormatEnum", "DescriptionLengthEnum",
    "DescriptionLengthEnum", "ShowResultsEnum", "CATSpecObject_Broken", "VisualizationTypeEnum",
    "CATSpecObject_Broken", "CATKWERuleBaseComponent", "Boolean", "String", "String", "SolverEnum0",
    "String", "String", "CATKWERuleBaseComponent", "Boolean", "String",
};

// CC5_Literals_feat
const char* const kTypeNames5[] = {
    "CATSpecObject_Broken", "ObjectType", "Literal", "Real", "Integer", "String", "Enumere", "Unit",
    "Magnitude", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "Rule", "Expression",
    "Check", "Program", "Formula", "Relation", "RelationExp", "RelationExpFct", "RelationExpPg",
    "CheckSeverity", "RelationExpCtr", "RelationSymetric", "RelationSet", "Boolean", "UnitAdd",
    "UnitFIF", "MM", "METER", "CM", "KM", "INCH", "FOOT", "F_I_F64", "F_I_F16", "F_I_DEc", "LENGTH",
    "DEGREE", "RADIAN", "GRADE", "ANGLE", "SECOND", "MS", "HOUR", "MINUTE", "TIME", "KILOGRAM",
    "GRAM", "MG", "TONNE", "POUND", "OUNCE", "MASS", "METER3", "MM3", "CM3", "INCH3", "FOOT3",
    "LITER", "VOLUME", "KG__M3", "LB__FT3", "LB__IN3", "DENSITY", "METER2", "MM2", "CM2", "INCH2",
    "FOOT2", "AREA", "G_MM2", "KG_M2", "INERTIAMOMENT", "UnitFahrenheit", "JOULE", "WATT_H", "BTU",
    "FT_LBF", "ENERGY", "NEWTON", "LB_FORCE", "FORCE", "METER4", "MM4", "CM4", "INCH4", "FOOT4",
    "INERTIA", "KG__S", "LB__H", "KG__H", "LB__M", "MASSFLOW", "N_M", "LF_IN", "N_MM", "MOMENT",
    "N__M2", "PASCAL", "PSI", "PRESSURE", "N_M__RD", "N_MM__MR", "LF_IN__R", "RSTIFNES", "KELVIN",
    "CELSIUS", "FAHRENT", "TEMPRTRE", "KG__M", "LB__FT", "LB__IN", "LINEMASS", "N__M", "N__MM",
    "LF__FT", "LF__IN", "TSTIFNES", "M3__S", "M3__H", "FT3__H", "GAL__MIN", "BRL__H", "BRL__DAY",
    "FT3__M", "LITER__S", "VOL_FLOW", "CATInsertionSite", "CATCNextSite", "CATOleSite",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "FREQUENCY", "WATT",
    "KWATT", "CV", "HP", "POWER", "VOLT", "KVOLT", "MVOLT", "VOLTAGE", "OHM", "KOHM", "MOHM",
    "RESISTANCE", "AMPER", "KAMPER", "MAMPER", "COURANT", "HERTZ", "KHERTZ", "DesignTable",
    "DTSheet", "DTTextSheet", "DTLotusSheet", "ParameterSet", "CATSpecObject_Broken",
    "RelativeParameter", "M__S2", "FT__S2", "IN__S2", "ACCELRTN", "RAD__S2", "ANGACCELRTN",
    "ENERGYMEC", "N__M3", "LF__IN3", "VOLFORCE", "KG__M2", "LB__IN2", "SURFACICMASS", "M__S",
    "FT__S", "ML__HR", "KM__HR", "FT__M", "FT__H", "SPEED", "MM__MN", "IN__MN", "LINEARFEEDRATE",
    "MM__TR", "IN__TR", "ANGULARFEEDRATE", "M__MN", "FT__MN", "LINEARSPINDLESPEED", "TR__MN",
    "ANGULARSPINDLESPEED", "MM2__MN", "SURFACICSPINDLESPEED", "BehaviourBase", "Behaviour",
    "RelationExpEqu", "SetOfEquation", "OptAlgorithm", "OptOptimization", "OptSolutions",
    "OptProblem", "OptGoal", "OptFreeParameter", "OptSimAnnealing", "OptGradient", "OptAnaGradient",
    "OptPOE", "OptGenetic", "OptOptimizationSet", "IN2__MN", "OptimizationConstraint",
    "OptimizationConstraintExp", "ListType", "CkeLaw", "TechnologicalFeature", "kweVBScript",
    "KweMacrosSet", "RAD_S", "UnitDegMinSec", "DEGMINSEC", "LB_IN2", "kweAction", "kweReaction",
    "bara", "barg", "micron", "MOL", "MOLE", "mPa", "kPa", "m2_Kdeg_W", "HEATTRANSFERRESISTANCE",
    "W_Kdeg_m2", "HEATTRANSFER", "kmol_h", "MOLECULARFLOW", "kmol_s", "1_IN2S",
    "CATSpecObject_Broken",
};

// CC5_Material_feat
const char* const kTypeNames6[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "StudioFeature", "LibraryFeature", "FamilyFeature",
    "MaterialFeature", "PositionedMaterial", "RenderingMaterial", "RenderingPositionedMaterial",
    "PlasticMaterial", "CATSpecObject_Broken",
};

// CC5_BrepAccess_feat
const char* const kTypeNames7[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "BrpBRedge", "BrpLocation", "BrpIRedge", "BrpRsur",
    "BrpVertex", "BrpWire", "CATSpecObject_Broken", "CATSpecObject_Broken",
};

// CC5_MechMod_feat
const char* const kTypeNames8[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "MechanicalFeature", "MechanicalRoot",
    "MechanicalPart", "GeometricalData", "GeometricalElement", "GeometricalElement3D",
    "Geometrical2DWireFrame", "Geometrical3DWireFrame", "Solid", "Skin", "ImportedBody",
    "MechanicalShapeFeature", "MechanicalInternalFeature", "GeometricalSubElement", "FeatureAXIS",
    "FeatureEXTREMITY", "FeatureFSUR", "FeatureRSUR", "FeatureFEDGE", "FeatureREDGE",
    "FeatureFVERTEX", "FeatureBORDERREDGE", "FeatureWIREREDGE", "FeatureBORDERFVERTEX",
    "FeatureWIREFVERTEX", "Constraint", "ConstraintASM", "ConstraintPRT", "ConstraintDYS",
    "ConstraintType", "CstType_Reference", "CstType_Distance", "CstType_On", "CstType_Concentric",
    "CstType_Tangent", "CstType_Length", "CstType_Angle", "CstType_AnglePlanar", "CstType_Parallel",
    "CstType_ParallelAxis", "CstType_Perpend", "CstType_PerpendAxis", "CstType_Radius",
    "CstType_Symmetry", "CstType_Equidistant", "CstType_Chamfer", "CstType_ChamferPerpend",
    "CstType_Horizontal", "CstType_Vertical", "CstType_MiddlePoint", "CstType_MinorRadius",
    "CstType_MajorRadius", "CstAttr_Mode", "CstAttr_Side", "CstAttr_Orientation",
    "CstAttr_Parallelism", "CstAttr_RefAxis", "CstAttr_Dimension", "CstAttr_DimensionAxis", "Bloc",
    "MechanicalTool", "FeaturePOINTONEDGE", "FeatureBoundingPlane", "MechanicalFormFeature",
    "MechanicalContextualFeature", "MechanicalUserFeature", "DefaultValuesBag",
    "MechanicalPartProperties", "style3D", "dimension3d", "iconicDimension3d", "MFstaticConstraint",
    "MFparameter", "MFconstraint", "MFiconsPlug", "GSMTool", "FeaturePropagation",
    "FeatureTangencyPropagation", "FeatureAdjacentPropagation", "CstType_DistanceDirected",
    "CstType_AngleInternal", "CstAttr_Direction", "CstAttr_Reference", "FeatureSuperBRep",
    "OpenFeature", "MfInput", "FeaturePLANARSUBELEMENT", "MFdimension", "CstType_CylinderRadius",
    "IIDFeature", "RelayToElectedFeature", "ToolBox", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CstType_StContinuity",
    "CstType_StDistance", "CstType_SdContinuity", "CstType_SdShape", "CstAttr_FsContinuity",
    "CstAttr_FsType", "CstAttr_FsModifiedElement", "CATSpecObject_Broken", "HybridBody",
};

// CC5_PartDesign_feat
const char* const kTypeNames9[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "Site", "Direction", "Axis1", "SweepLimitType",
    "SimpleLimit", "PrismLimitType", "HoleLimitType", "Limit", "ChamferRibbon", "Chamfer",
    "CircPattern", "PullDir", "Draft", "FilletRadius", "EdgeRibbon", "VarEdgeRibbon",
    "CstEdgeRibbon", "Fillet", "FaceFillet", "TriTangentFillet", "EdgeFillet", "HoleSimpleType",
    "HoleTaperedType", "HoleCounterSunkType", "HoleCounterBoredType", "HoleCounterDrilledType",
    "HoleLimit", "Hole", "Mirror", "Prism", "Pad", "Pocket", "RectPattern", "Revol", "Shaft",
    "Groove", "Scaling", "Shell", "Split", "Stiffener", "Sweep", "Rib", "Slot", "Thickness",
    "BooleanOperation", "Add", "Remove", "Intersect", "Assemble", "Trim", "Transformation",
    "Profile", "CenterCurve", "UserPattern", "SewSurface", "CloseSurface", "ThickSurface",
    "EdgeWirePropagation", "GenerativeTool", "ShellSkin", "ThickSkin", "Thread",
    "DraftResultingCurve", "DraftSubDomain", "DraftParam", "ExtrusionDomain", "MultiPrism",
    "MultiPad", "MultiPocket", "BlendVertex", "SetBack", "FilletCst", "LimitingElement",
    "CATSpecObject_Broken",
};

// CC5_ProductModel_feat
const char* const kTypeNames10[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "ASMPRODUCT", "ASMPARTEXTENSION", "ASMDISCIPLINE",
    "ASMGEOMETRY", "ASMVIEW", "ASMNODEVIEW", "ASMROOTVIEW", "ASMFUNCVIEW", "ASMZONEVIEW",
    "ASMFUNCNODEVIEW", "CONNECTOR", "CONNECTORSFAMILY", "ASMWINDOW", "ASMSHAPEREP", "PRDBAGOFREPS",
    "PUBLISHING", "PRDCTXINPUT", "PRDCTXREPO", "PRDBAGREP", "PRDREP", "BOMManager",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "PRDCONNECTION", "PRDCXMANAGER",
    "PRDLINKMANAGER", "PRDCXLINK", "PRDCXLINKS", "CATPCO", "CATSpecObject_Broken",
};

// CC5_PRTSKETCH_feat
const char* const kTypeNames11[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "PRTSketch", "CATSpecObject_Broken",
};

// CC5_WF2D_feat
const char* const kTypeNames12[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "SketchElement", "2DGeometry", "2DCurve",
    "2DConic", "ImportedGeomSet", "Sketch", "2DAxis_HDirection", "2DAxis_VDirection",
    "SolveManager", "SketchSupport", "2DPoint", "2DLine", "2DCircle", "2DEllipse", "2DParabola",
    "2DHyperbola", "2DSplineCurve", "2DCstPointv", "2DCstPoint_Tangent", "2DUnspec", "2DContour",
    "Projected3DGeometrySet", "Projected2DGeometrySet", "Intersected3DGeometrySet",
    "Intersected2DGeometrySet", "Imported3DGeometry", "2DAxis_Origin", "ZDPointOnCurve",
    "SketchUserObject", "2DFrozenSpline", "2DCurveEquation", "2DDetail", "2DDatum", "2DPolyline",
    "R6ProjectedGeometrySet", "R6IntersectedGeometrySet", "R6SilhouetteGeometrySet",
    "R7ProjectedGeometrySet", "R7IntersectedGeometrySet", "R7SilhouetteGeometrySet",
    "OffsetGeometrySet", "R7Imported3DGeometry", "CATSpecObject_Broken",
};

// CC5_CATSiMuStUpDocument_feat
const char* const kTypeNames13[] = {
    "CATSpecObject_Broken", "CATSiMuGenSpec", "List", "SHUTTLE", "EXPERIMENT", "CATSimLaw",
    "CATSimSampledLaw", "CATSimControl", "CATSimChannel", "CATSimStoryBoard", "INTERFERENCE",
    "DISTANCE", "DISTANCE_RESULT", "SECTIONPLANE", "SECTION_RESULT", "ITFCLASH", "ITFCLASH_RESULT",
    "DIMENSION", "MEASURE", "KinDressUp", "ObjDressUp", "SpecFix", "CATSimTextLaw",
    "CATSimTextChannel", "CATSimProbeChannel", "MechanismFeat", "JointList", "CmdList", "Joint",
    "Frame", "Command", "REPLAY", "SynthesisFeat", "SpecificationsFeat", "ResultFeat",
    "MEASURE_INERTIA", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
};

// CC5_CloudEditor_feat
const char* const kTypeNames14[] = {
    "CATSpecObject_Broken", "CATCatalogManager", "CLDGeom", "PointOnCloud", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
    "CATSpecObject_Broken", "CATSpecObject_Broken", "CATSpecObject_Broken",
};

// One row of the catalog table. It ties the identifier searched for in the stream to the catalog's
// name and to its list of type names. The row's position in the table is the catalog index that
// the functions below take and return, so a row has no index field of its own.
struct Catalog {
    const char* name;
    // The bytes are compared as a block and in full, with no byte swapping, so they have to be
    // listed in the order in which they stand in the stream.
    uint8_t identifier[kCatalogIdentifierSize];
    // Points to the first element of one of the arrays above, where the position of a name is its
    // type index. In the CC5_AxisSystem_feat list, index 2 is "AxisSystem". Inserting or removing
    // a name in the middle would shift the meaning of each index behind it, so entries such as
    // "CATSpecObject_Broken" also have to stay, as they hold their places.
    const char* const* typeNames;
    // A plain pointer does not know how long its array is, so the length is kept beside it as the
    // bound for getCatalogTypeName(). Both must come from the same array, or the bound would let
    // reads run past the end or hide valid names.
    int typeCount;
};


// Rows are addressed by position: CC5_CATHybridShape_feat is catalog 0 and CC5_AxisSystem_feat is
// catalog 3. Changing the order changes the index that matchCatalogIdentifier() returns for a
// catalog. Each row takes its length from std::size of the array it names, so adding a type name
// updates the count by itself, whereas a new row also needs kCatalogCount to be raised, since that
// constant fixes the size of the table and bounds the loops and checks below.
const Catalog kCatalogs[kCatalogCount] = {
    {"CC5_CATHybridShape_feat", {0x03, 0x80, 0x9B, 0xE8, 0x25, 0x00, 0x00, 0x58, 0x4B, 0x36, 0xFA, 0x40, 0xD8, 0x00, 0x08, 0x11, 0x9E},
     kTypeNames0, static_cast<int>(std::size(kTypeNames0))},
    {"CC5_CATUdfDesign_feat", {0x03, 0xAC, 0x96, 0x03, 0x67, 0x00, 0x00, 0x00, 0x5A, 0x37, 0xF3, 0x5C, 0x49, 0x00, 0x00, 0x00, 0x01},
     kTypeNames1, static_cast<int>(std::size(kTypeNames1))},
    {"CC5_WF3D_feat", {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x00, 0x3C, 0x35, 0xDC, 0x47, 0xD8, 0x00, 0x00, 0x00, 0x01},
     kTypeNames2, static_cast<int>(std::size(kTypeNames2))},
    {"CC5_AxisSystem_feat", {0x03, 0x83, 0x01, 0x43, 0x2B, 0x00, 0x00, 0x01, 0xB1, 0x39, 0x18, 0x21, 0x32, 0x00, 0x00, 0x00, 0x01},
     kTypeNames3, static_cast<int>(std::size(kTypeNames3))},
    {"CC5_KWERuleBase_feat", {0x03, 0x80, 0x86, 0xF2, 0x32, 0x00, 0x00, 0x09, 0x26, 0x37, 0xA8, 0x5D, 0xF1, 0x00, 0x05, 0x1D, 0xC4},
     kTypeNames4, static_cast<int>(std::size(kTypeNames4))},
    {"CC5_Literals_feat", {0x03, 0x80, 0x86, 0xF0, 0x1C, 0x00, 0x00, 0x6E, 0xF1, 0x35, 0xDA, 0xEB, 0xC0, 0x00, 0x0B, 0x71, 0xB7},
     kTypeNames5, static_cast<int>(std::size(kTypeNames5))},
    {"CC5_Material_feat", {0x03, 0x69, 0x0B, 0x9E, 0x16, 0x00, 0x00, 0x1C, 0x23, 0x35, 0xDD, 0x39, 0x05, 0x00, 0x04, 0xC6, 0xF9},
     kTypeNames6, static_cast<int>(std::size(kTypeNames6))},
    {"CC5_BrepAccess_feat", {0x03, 0x80, 0x89, 0x98, 0xC7, 0x00, 0x00, 0x4E, 0x46, 0x36, 0x4C, 0x06, 0x69, 0x00, 0x09, 0x8F, 0x57},
     kTypeNames7, static_cast<int>(std::size(kTypeNames7))},
    {"CC5_MechMod_feat", {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x01, 0x1E, 0x35, 0xDC, 0x47, 0xA1, 0x00, 0x00, 0x00, 0x01},
     kTypeNames8, static_cast<int>(std::size(kTypeNames8))},
    {"CC5_PartDesign_feat", {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x00, 0xE9, 0x35, 0xDC, 0x49, 0x78, 0x00, 0x00, 0x00, 0x01},
     kTypeNames9, static_cast<int>(std::size(kTypeNames9))},
    {"CC5_ProductModel_feat", {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x01, 0x18, 0x35, 0xDC, 0x4A, 0xA7, 0x00, 0x00, 0x00, 0x01},
     kTypeNames10, static_cast<int>(std::size(kTypeNames10))},
    {"CC5_PRTSKETCH_feat", {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x01, 0x03, 0x35, 0xDC, 0x48, 0x53, 0x00, 0x00, 0x00, 0x01},
     kTypeNames11, static_cast<int>(std::size(kTypeNames11))},
    {"CC5_WF2D_feat", {0x03, 0x09, 0xDC, 0x64, 0x11, 0x00, 0x00, 0x00, 0xEB, 0x35, 0xDC, 0x48, 0x00, 0x00, 0x00, 0x00, 0x01},
     kTypeNames12, static_cast<int>(std::size(kTypeNames12))},
    {"CC5_CATSiMuStUpDocument_feat", {0x03, 0x80, 0x94, 0x27, 0x93, 0x00, 0x00, 0x0C, 0xC5, 0x37, 0x4E, 0xB4, 0xCB, 0x00, 0x07, 0xA0, 0x6C},
     kTypeNames13, static_cast<int>(std::size(kTypeNames13))},
    {"CC5_CloudEditor_feat", {0x03, 0x47, 0xC3, 0x77, 0xF7, 0x00, 0x00, 0x01, 0x6B, 0x3C, 0x69, 0x22, 0xBB, 0x00, 0x00, 0x00, 0x01},
     kTypeNames14, static_cast<int>(std::size(kTypeNames14))},
};

}  // namespace

// Returns a pointer to constant text that lives as long as the program, so callers neither copy
// nor free it. An index outside the table gives null, which a caller has to test for before using
// the text as a string.
const char* getCatalogName(int catalog)
{
    // The unknown marker is a normal result of matchCatalogIdentifier(), so it gets a printable
    // name. It is tested before the range check so that the answer does not depend on which number
    // the marker has.
    if (catalog == kUnknownCatalog)
        return "CC5_FEAT_UNKNOWN";
    // Both ends are checked because the index is signed: -1 passes a test against the upper bound
    // alone and would read in front of the table.
    return catalog >= 0 && catalog < kCatalogCount ? kCatalogs[catalog].name : nullptr;
}

// Returns the identifier inside the table itself, not a copy. It has kCatalogIdentifierSize bytes
// and no terminator, so callers must use that size and must not treat it as a string. Unlike
// getCatalogName(), this function has no special answer for the unknown marker, which goes through
// the same range check as other indexes.
const uint8_t* getCatalogIdentifier(int catalog)
{
    return catalog >= 0 && catalog < kCatalogCount ? kCatalogs[catalog].identifier : nullptr;
}

// Looks for the catalog whose identifier equals the first kCatalogIdentifierSize bytes of the
// input. Input beyond that length is not examined, so a longer run with a known beginning still
// matches. The search is linear, which suits a table this small, and if two rows had the same
// identifier, the earlier one would be found.
int matchCatalogIdentifier(const uint8_t* bytes, size_t size)
{
    // The size test has to come first, because memcmp reads a full identifier from the input. With
    // a shorter run it would read beyond the bytes the caller vouches for. Null or short input is
    // not an error here but simply matches no catalog.
    if (!bytes || size < kCatalogIdentifierSize)
        return kUnknownCatalog;
    // Several identifiers in the table begin with the same bytes, so comparing only a prefix could
    // pick the wrong catalog; the full length has to agree.
    for (int catalog = 0; catalog < kCatalogCount; ++catalog)
        if (std::memcmp(bytes, kCatalogs[catalog].identifier, kCatalogIdentifierSize) == 0)
            return catalog;
    // The marker must differ from the index of each row, otherwise callers could not tell a miss
    // from a match.
    return kUnknownCatalog;
}

// Gives the number of names listed for a catalog, which is the upper bound for the indexes that
// have a name of their own. For CC5_AxisSystem_feat this is 4, so indexes 0 to 3 are named. An
// index outside the table gives 0, so a loop over the types of an unknown catalog simply does not
// run.
int getCatalogTypeCount(int catalog)
{
    return catalog >= 0 && catalog < kCatalogCount ? kCatalogs[catalog].typeCount : 0;
}

// Distinguishes two kinds of failure. Null means that the catalog or the type index is out of
// range altogether, while an index that is a valid slot but lies behind the catalog's last name
// yields a non-null string. Names are not unique within a catalog: "Boolean" and "String" occur
// repeatedly in the CC5_KWERuleBase_feat list, so a name cannot be turned back into one index.
const char* getCatalogTypeName(int catalog, int typeIndex)
{
    // kCatalogTypeSlots is a common limit for all catalogs, separate from the number of names each
    // one has. This test must precede the next line, which uses the catalog as a subscript without
    // checking it again.
    if (catalog < 0 || catalog >= kCatalogCount || typeIndex < 0 || typeIndex >= kCatalogTypeSlots)
        return nullptr;
    // The catalog's own count guards the array access. In CC5_AxisSystem_feat, index 3 is the last
    // one read from the array; index 4 already takes the other branch.
    return typeIndex < kCatalogs[catalog].typeCount ? kCatalogs[catalog].typeNames[typeIndex] : "";
}

// Matches the run of runLength bytes at the cursor and consumes it whether or not a catalog is
// found. The result is stored in type.catalogIndex in both cases, and the return value only
// repeats whether it is a known one. runLength must not be negative, as it is converted to size_t
// for the comparison, where a negative number would become a huge length. type.typeIndex is left
// untouched.
bool identifyCatalog(int runLength, CC5TypeDefinition& type)
{
    CUtTagStream& stream = tagStream();
    // The whole run is demanded before the comparison, because that reads straight from the
    // stream's memory through current() and not through a checked read function.
    stream.require(runLength);
    // A run shorter than an identifier is compared with nothing beyond it.
    type.catalogIndex = matchCatalogIdentifier(stream.current(), static_cast<size_t>(runLength));
    // Taking the pointer from current() does not move the cursor, so the run is stepped over
    // explicitly. The full run length is used, not the identifier size, so that extra bytes of a
    // longer run are passed as well and the next read starts right behind the run.
    stream.skip(runLength);
    return type.catalogIndex != kUnknownCatalog;
}

// Reads one type definition at the cursor and leaves the cursor at its end. The layout is a 32-bit
// length, a run length byte, the run with the identifier, a distance byte, the bytes this distance
// covers with the type index as the last of them, and a remainder that is skipped. The length
// counts what follows the length field. Because the remainder is computed from it, unneeded data
// at the end is passed without being understood.
void readTypeDefinition(CC5TypeDefinition& type)
{
    CUtTagStream& stream = tagStream();
    const int32_t length = stream.readInt32();
    // Checking the total here makes a definition cut off by the end of the stream fail before its
    // parts are read. It does not prove that the parts fit into the length; that is tested further
    // down.
    stream.require(length);
    // A single byte holds the run length, so it lies between 0 and 255 and meets the requirement
    // of identifyCatalog() that it is not negative.
    const int runLength = stream.readByte();
    // The return value is not needed, since an unknown catalog is no format error:
    // type.catalogIndex then holds the unknown marker, and the rest of the definition can still be
    // read because its layout does not depend on the catalog.
    identifyCatalog(runLength, type);
    // This distance includes the type index byte itself. A value of 1 means that the index comes
    // next, and a value of 3 means that two other bytes stand before it.
    const int skipped = stream.readByte();
    // The 2 stands for the run length byte and the distance byte. With a length of 40, a run of 17
    // and a distance of 3, the remainder is 40 - 17 - 3 - 2 = 18. Counting what is consumed gives
    // the same total: 1 + 17 + 1 + 2 + 1 + 18 = 40. The calculation uses 64 bits so that
    // subtracting from an extreme length cannot overflow.
    const int64_t rest = int64_t(length) - runLength - skipped - 2;
    // A distance of 0 leaves no room for the type index and would turn the skip below into a step
    // back. A negative remainder means that the parts are longer than the stated length. The code
    // below relies on fail() not returning. At this point type.catalogIndex has been written
    // already, but type.typeIndex has not.
    if (skipped < 1 || rest < 0)
        stream.fail();
    // One less than the distance, because its last byte is the type index and is read on the next
    // line. With a distance of 1 nothing is skipped.
    stream.skip(skipped - 1);
    // The index is stored as read, from 0 to 255, and is not compared with the catalog's number of
    // names; getCatalogTypeName() does the range checks when the name is asked for.
    type.typeIndex = stream.readByte();
    // The cast loses nothing: the remainder is not negative here and is smaller than length, which
    // itself has 32 bits. After this skip the cursor stands exactly length bytes behind the length
    // field.
    stream.skip(static_cast<int32_t>(rest));
}
