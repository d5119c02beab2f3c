/*
 * Declares a small layer of abstract interfaces and the concrete classes behind them for browsing
 * loaded annotations. Results travel through reference parameters while the return value carries
 * the status code. The query creates annotations through CC5CgrTextSource, and both hold plain
 * pointers into a record tree owned elsewhere, so the tree's release decides how long they can
 * answer.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reader/cgr/cgr_main_data.h"
#include "reader/util/c5_object.h"

// The browsing objects of the annotations' main data: the query service over
// the two block lists and one text annotation per text block. Result codes:
// 1 done, 0 bad argument, 3 index out of range, 4 nothing loaded, 7 nothing made.
// Both answer 4 once the block lists are released.

enum CC5CgrApiResult : int {
    kCgrApiBadArgument = 0,
    kCgrApiDone = 1,
    kCgrApiOutOfRange = 3,
    kCgrApiNothingLoaded = 4,
    kCgrApiNothingMade = 7,
};

class CC5CgrApiObject : public CC5Object {
public:
    virtual int getObjectType(int& type) = 0;
};

struct CC5CgrPlacement {
    // f[0] to f[3] are the P record's values, f[4] and f[5] elements 12 and 13 of its matrix, and
    // f[6] to f[14] nine elements of the 137 record's matrix. Parts the records lack stay zero.
    float f[15] = {};
    // In degrees, 0 to 180.
    double angle = 0.0;
};

struct CC5CgrTextStyle {
    std::string fontName;
    double height = 0.0;
    // Numbered in the opposite order to the leaf's styleBytes: styleByte0 comes from its index 2.
    int styleByte0 = 0;
    int styleByte1 = 0;
    int styleByte2 = 0;
};

class CC5CgrTextAnnotationBase : public CC5CgrApiObject {
public:
    virtual int getModeFlag(int& flag) = 0;
    virtual int getPlacement(CC5CgrPlacement& placement) = 0;
    virtual int getTextCount(int& count) = 0;
    virtual int getText(int index, std::string& text) = 0;
    virtual int getTextStyle(CC5CgrTextStyle& style) = 0;
};

class CC5CgrTextAnnotation : public CC5CgrTextAnnotationBase {
public:
    explicit CC5CgrTextAnnotation(const CC5CgrBlock* block);
    int getObjectType(int& type) override;
    int getModeFlag(int& flag) override;
    int getPlacement(CC5CgrPlacement& placement) override;
    int getTextCount(int& count) override;
    int getText(int index, std::string& text) override;
    int getTextStyle(CC5CgrTextStyle& style) override;

private:
    const CC5CgrBlock* liveBlock() const;  // null once the lists are released

    // Tells the two object types apart through getObjectType: 1 here, 0 for the query.
    int32_t objectType_ = 1;
    const CC5CgrBlock* block_ = nullptr;
    // The first record at each level, found once by the constructor; null where the level is
    // empty. They dangle after a release, so liveBlock() is asked first.
    const CC5Cgr137Record* first137_ = nullptr;
    const CC5CgrPRecord* firstP_ = nullptr;
    const CC5CgrQRecord* firstQ_ = nullptr;
    // mainDataGeneration() at construction; a different value later means the tree is gone.
    uint64_t generation_ = 0;
};

class CC5CgrTextSource {
public:
    explicit CC5CgrTextSource(const CC5CgrBlock* block) : block_(block) {}
    // A new annotation when the block is a text block; null otherwise.
    CC5CgrTextAnnotation* createTextAnnotation() const;

private:
    const CC5CgrBlock* block_;
};

class CC5CgrQueryBase : public CC5CgrApiObject {
public:
    virtual int countTextBlocks(int kind, int& count) = 0;
    virtual int getTextAnnotationOfKind(int kind, int index, CC5CgrTextAnnotation*& annotation) = 0;
    virtual int getTextBlockCount(int& count) = 0;
    virtual int getTextAnnotation(int index, CC5CgrTextAnnotation*& annotation) = 0;
    virtual int getPlacementCount(int& count) = 0;
    virtual int getPlacement(int index, float out[9], int& flag) = 0;
};

class CC5CgrQuery : public CC5CgrQueryBase {
public:
    CC5CgrQuery(CC5CgrBlockList* first, CC5CgrBlockList* second);
    // Copying is barred because the destructor clears the shared lists, so the end of one copy
    // would cut off the other.
    CC5CgrQuery(const CC5CgrQuery&) = delete;
    CC5CgrQuery& operator=(const CC5CgrQuery&) = delete;
    ~CC5CgrQuery() override;

    int getObjectType(int& type) override;
    int countTextBlocks(int kind, int& count) override;
    int getTextAnnotationOfKind(int kind, int index, CC5CgrTextAnnotation*& annotation) override;
    int getTextBlockCount(int& count) override;
    int getTextAnnotation(int index, CC5CgrTextAnnotation*& annotation) override;
    int getPlacementCount(int& count) override;
    int getPlacement(int index, float out[9], int& flag) override;

private:
    int32_t objectType_ = 0;
    // Holds the same blocks as textBlocks_, keyed by blockKind, for the calls that take a kind.
    std::multimap<int, const CC5CgrBlock*> textBlocksByKind_;
    // Not owned; in the order of the first list.
    std::vector<const CC5CgrBlock*> textBlocks_;
};
