// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ResultFile.h"
#include "TestResult.h"
#include "Workstation.h"

#include <functional>
#include <memory>
#include <optional>

namespace kviz {

// Where the quiz hands each finished test. A sink that cannot store a result throws ResultsError
// with the message the pupil is shown.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void record(const TestResult& result) = 0;
    // Whether results are kept now, so that a test starts by asking the pupil's name.
    virtual bool wantsPupil() const { return false; }
};

// Results are kept nowhere: the programs as they are without a results folder.
class NoResults final : public ResultSink {
public:
    void record(const TestResult&) override {}
};

// Writes each result as a new file of its own into the results folder (writeNewResultsFile),
// named by the machine, the time and a part nobody can guess. The folder is looked up at each
// result, so a folder set up while the program runs is used from then on; no folder means the
// result is not kept.
class FolderResults final : public ResultSink {
public:
    // The results folder, or nullopt when results are not kept. May throw TableError (a broken
    // alias file), which the pupil sees as the reason the result was not saved.
    using FolderLookup = std::function<std::optional<QString>()>;

    explicit FolderResults(
        FolderLookup folder,
        std::unique_ptr<Workstation> workstation = std::make_unique<SystemWorkstation>(),
        FileWrite write = {});
    void record(const TestResult& result) override;
    // True also when the lookup fails: the result is meant to be kept, and the pupil learns why
    // it was not when the test ends.
    bool wantsPupil() const override;

private:
    FolderLookup folder_;
    std::unique_ptr<Workstation> workstation_;
    FileWrite write_;
};

// The folder of the optional alias "eredmenyek", or nullopt when no alias file defines it.
std::optional<QString> resultsFolderFromAliases();

// What the programs use: results go where the alias "eredmenyek" says, if anywhere.
std::unique_ptr<ResultSink> resultsFromAliases();

} // namespace kviz
