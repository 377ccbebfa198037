/*
 * Holds the phase of a scan or clean with the progress and category name that belong to it;
 * factories build each phase with its unused fields cleared.
 */
#pragma once

#include <string>

namespace tidvex {

// The phase of the scan-and-clean cycle; compared by case and payload.
struct ScanState {
    enum class Kind { scanning, cleaning, idle, completed, cleaned };

    Kind kind = Kind::idle;
    double progress = 0;          // scanning and cleaning only
    std::string currentCategory;  // scanning only

    // The progress is stored as given, with no check of its range.
    static ScanState scanning(double progress, std::string currentCategory)
    {
        return {Kind::scanning, progress, std::move(currentCategory)};
    }
    static ScanState cleaning(double progress) { return {Kind::cleaning, progress, {}}; }
    static ScanState idle() { return {Kind::idle, 0, {}}; }
    static ScanState completed() { return {Kind::completed, 0, {}}; }
    static ScanState cleaned() { return {Kind::cleaned, 0, {}}; }

    bool isBusy() const { return kind == Kind::scanning || kind == Kind::cleaning; }

    friend bool operator==(const ScanState& a, const ScanState& b)
    {
        if (a.kind != b.kind)
            return false;
        // Only the fields a phase uses are compared, so a completed state with a leftover progress
        // of 0.5 still equals completed().
        switch (a.kind) {
        case Kind::scanning:
            return a.progress == b.progress && a.currentCategory == b.currentCategory;
        case Kind::cleaning:
            return a.progress == b.progress;
        default:
            return true;
        }
    }
};

}  // namespace tidvex
