#pragma once

#include <filesystem>
#include <string>

#include "generator/job/ScriptGenerationJob.h"
#include "support/TempFolder.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A model whose database can do everything the dialog offers, the template createdatabase of the
// model listing the tables, and a job on it whose file dialog answers from `chosen`; its clock
// stands still but while the file dialog is open.
struct JobFixture {
    JobFixture() {
        for (const char* name : {"lTriggerSupp",
                                 "lDRISupp",
                                 "lDomainSupp",
                                 "lConstraintPkSupp",
                                 "lConstraintFkSupp",
                                 "lProceduresSupp",
                                 "lViewsSupp",
                                 "lRoleSupp",
                                 "lPermissUserToRoleSupp",
                                 "lPermissUserToObjectSupp",
                                 "lPermissRoleToObjectSupp",
                                 "lAlterKeySupp",
                                 "lDriParUpdRestrictSupp",
                                 "lDriParUpdCascadeSupp",
                                 "lDriParUpdSetNullSupp",
                                 "lDriParUpdSetDefaultSupp",
                                 "lDriParDelRestrictSupp",
                                 "lDriParDelCascadeSupp",
                                 "lDriParDelSetNullSupp",
                                 "lDriParDelSetDefaultSupp",
                                 "lDriChildInsRestrictSupp",
                                 "lDriChildUpdRestrictSupp"}) {
            Capability(name, true);
        }
        p.build.Template("createdatabase", "create table list:\n@FORTABLE('  ', '  ', TABLENAME, '', '')");
        p.model.FileName = folder / "model.dm2";
    }
    void Capability(const std::string& name, bool on) {
        if (p.model.VARIABLES.Exists(name)) {
            p.model.VARIABLES.SetBoolean(name, on);
        } else {
            p.model.VARIABLES.AddBoolean(name, on);
        }
    }
    ScriptGenerationJob& Job() {
        if (!job) {
            ScriptJobServices services;
            services.chooseFile = [this](const std::filesystem::path& start) {
                starts.push_back(start);
                seconds += secondsInChooser;
                return chosen;
            };
            services.seconds = [this] { return seconds; };
            job = std::make_unique<ScriptGenerationJob>(p.model, host, std::move(services));
        }
        return *job;
    }

    TestProject p;
    FakeGeneratorHost host;
    TempFolder folder;
    std::filesystem::path chosen;
    std::vector<std::filesystem::path> starts;
    // The job's clock, and how long the user keeps the file dialog open.
    double seconds = 100;
    double secondsInChooser = 0;
    std::unique_ptr<ScriptGenerationJob> job;
};

}  // namespace zentaro::testing
