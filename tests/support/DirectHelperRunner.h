#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Removal/AdminRemoval.h"
#include "Platform/AdminRunner.h"
#include "Platform/ProcessRunner.h"
#include "TestSupport.h"

namespace tidvex::test {

// Runs the built administrator helper directly on the staged list, as pkexec would but
// without raised rights: the helper's test overrides name the fixture's user, home and
// system root (honoured only in a plain root run, never under pkexec).
class DirectHelperRunner : public AdminRunner {
public:
    std::string home, systemRoot;
    // Put before the override; without the override the helper works for the real caller.
    std::vector<std::string> extraEnvironment;
    bool withOverride = true;
    std::string report;  // the last run's standard output
    std::string errors;  // the last run's standard error
    // Runs where the authorisation prompt would be open: between the engine's checks and the helper.
    std::function<void()> beforeRun;

    Result removeListedPaths(const std::string& listPath) override
    {
        if (beforeRun)
            beforeRun();
        std::vector<std::string> environment = extraEnvironment;
        if (withOverride) {
            environment.push_back(std::string(AdminRemoval::testHomeVariable) + "=" + home);
            environment.push_back(std::string(AdminRemoval::testUidVariable) + "=" + std::to_string(::getuid()));
            environment.push_back(std::string(AdminRemoval::testSystemRootVariable) + "=" + systemRoot);
        }
        ProcessOptions options;
        options.environment = std::move(environment);
        options.timeout = std::chrono::seconds(60);
        const ProcessResult run = ProcessRunner().run(binaryDir() + "/tidvex-admin-helper", {"--list", listPath}, options);
        report = run.standardOutput;
        errors = run.standardError;
        Result result;
        result.outcome = run.started ? Result::Outcome::ran : Result::Outcome::couldNotStart;
        result.exitStatus = run.exitStatus;
        result.errorText = run.startError;
        result.report = run.standardOutput;
        return result;
    }
};

}  // namespace tidvex::test
