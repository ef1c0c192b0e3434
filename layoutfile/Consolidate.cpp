#include "layoutfile/Consolidate.h"

#include <string_view>

#include "base/Utf.h"
#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutWriter.h"

namespace {

// Bounds the search for a free name when the folder is crowded.
constexpr int kMaxNameNumber = 999;

char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// File names differing only in the case of letters are one file on the
// system the images are copied on.
bool isSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    }
    return true;
}

// "name (n).ext"; a leading dot starts a name, not an extension.
std::string numberedName(std::string_view name, int number) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) dot = name.size();
    std::string numbered(name.substr(0, dot));
    numbered += " (" + std::to_string(number) + ")";
    numbered += name.substr(dot);
    return numbered;
}

// A name a file beside the layout may have, and a record may keep.
bool fitsBeside(const std::string& layoutPath, std::string_view name) {
    return isWritableLayoutPath(name) && utf16Length(pathBeside(layoutPath, name)) <= kMaxImagePathLength;
}

class NameChooser {
public:
    NameChooser(const std::string& layout, const FileExists& fileExists) : layoutPath(layout), exists(fileExists) {}

    // The name `source` is copied under, or false when it gets none. The
    // first taker of a name keeps the behaviour of a plain copy: a file
    // already there stays, and the record names it.
    bool choose(const std::string& source, std::string& name, bool& isNew) {
        const std::string_view plain = fileNameOf(source);
        for (const Taken& taken : takenNames) {
            if (isSameName(taken.source, source)) {
                name = taken.name;
                isNew = false;
                return true;
            }
        }
        isNew = true;
        if (!isTaken(plain)) return accept(source, std::string(plain), name);
        for (int number = 2; number <= kMaxNameNumber; ++number) {
            std::string candidate = numberedName(plain, number);
            if (isTaken(candidate)) continue;
            if (!fits(candidate)) return false;
            if (!exists(pathBeside(layoutPath, candidate))) return accept(source, std::move(candidate), name);
        }
        return false;
    }

private:
    struct Taken {
        std::string source;
        std::string name;
    };

    bool isTaken(std::string_view name) const {
        for (const Taken& taken : takenNames) {
            if (isSameName(taken.name, name)) return true;
        }
        return false;
    }

    bool fits(std::string_view name) const { return fitsBeside(layoutPath, name); }

    bool accept(const std::string& source, std::string candidate, std::string& name) {
        if (!fits(candidate)) return false;
        name = candidate;
        takenNames.push_back({source, std::move(candidate)});
        return true;
    }

    const std::string& layoutPath;  // both owned by the caller, for the chooser's short life
    const FileExists& exists;
    std::vector<Taken> takenNames;
};

}  // namespace

std::string firstFreeName(const std::string& layoutPath, std::string_view name, const FileExists& exists) {
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        std::string candidate = number == 1 ? std::string(name) : numberedName(name, number);
        if (!fitsBeside(layoutPath, candidate)) return {};
        if (!exists(pathBeside(layoutPath, candidate))) return candidate;
    }
    return {};
}

ConsolidationPlan planConsolidation(const std::string& layoutPath, const std::vector<LayoutRecord>& records,
                                    const FileExists& exists) {
    ConsolidationPlan plan;
    NameChooser chooser(layoutPath, exists);
    for (const LayoutRecord& record : records) {
        std::string name;
        bool isNew = false;
        if (!chooser.choose(record.path, name, isNew)) {
            plan.skippedPaths.push_back(record.path);
            continue;
        }
        if (isNew) plan.copies.push_back({record.path, pathBeside(layoutPath, name)});
        plan.records.push_back(record);
        plan.records.back().path = std::move(name);
    }
    return plan;
}
