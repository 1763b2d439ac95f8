// Damaged copies of the text files the utilities read and write: ini files, typed parameter
// files and language texts. Each copy is refused or loaded; one that loads saves, loads and
// saves again to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/DataVariableSink.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

using textfiles::Sys;

namespace
{
// Samples are read from the source tree, while the damaged copies go below m_root, so the samples
// stay as they are.
const std::string kData = std::string(SKYROUTE_SOURCE_DIR) + "/data";

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Takes the typed values of a fill and keeps none.
struct DiscardingSink : DataVariableSink
{
    void Replace(const String&, DataValue&&) override {}
    void Remove(const String&, const DataValue&) override {}
};

class FormatSweep : public testing::Test
{
protected:
    void SetUp() override { m_root = testsupport::MakeTempFolder("formatsweep"); }
    void TearDown() override
    {
        // DATA() makes an instance when there is none, so Exists is asked first. Destroying both
        // singletons keeps their state from reaching a later test.
        if (DataImpl::Exists())
            DATA()->Destroy();
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
    }

    void Put(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(m_root) / relative;
        // Paths such as data/weather/default.ini lie several folders deep, and the folders must
        // exist before the file is written.
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path.string(), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::uint8_t> Take(const std::string& relative) const
    {
        return Bytes(testsupport::ReadFile(m_root + "/" + relative));
    }

    // An ini file as the settings read it: sections or not, saved sorted.
    testsupport::SweepFormat Ini(const std::string& name, const std::vector<std::uint8_t>& sample, bool sections)
    {
        // The lambdas run later, during the sweep, and capture this, so the fixture has to outlive
        // the format.
        testsupport::SweepFormat format{name, sample};
        format.load = [this, sections](const std::vector<std::uint8_t>& bytes) {
            Put("file.ini", bytes);
            // A new object for each case, so no key of the previous copy remains. It stays in
            // m_ini because save writes what the last load read.
            m_ini = std::make_unique<IniFile>(sections);
            return m_ini->Load(Sys(m_root + "/file.ini"), false);
        };
        format.save = [this] {
            // Saved under another name, so the damaged input stays on disk beside the result.
            EXPECT_TRUE(m_ini->Save(Sys(m_root + "/saved.ini"), true));
            return Take("saved.ini");
        };
        return format;
    }

    // A typed parameter file of the data tree, under the sample data's types.
    testsupport::SweepFormat Parameters(const std::string& name, const std::string& folder, const std::string& entry)
    {
        testsupport::SweepFormat format{name, Bytes(testsupport::ReadFile(kData + "/init/" + folder + "/" + entry + ".ini"))};
        // The type file is written once and stays undamaged; the sweep replaces only the parameter
        // file, so each case is read under the same types.
        Put("data/datatypes.ini", Bytes(testsupport::ReadFile(kData + "/init/datatypes.ini")));
        const std::string relative = "data/" + folder + "/" + entry + ".ini";
        const WString folderName = Sys(folder), entryName = Sys(entry);
        // Captures by value, as the names are locals that are gone by the time the sweep calls
        // this.
        format.load = [=, this](const std::vector<std::uint8_t>& bytes) {
            Put(relative, bytes);
            // Starts each case from a new instance, so neither types nor parameters of the copy
            // before it can answer for this one.
            if (DataImpl::Exists())
                DATA()->Destroy();
            DataImpl* data = DATA();
            data->SetRootFolder(Sys(m_root));
            // The root and both search paths are set before Init is called. "data" is relative to
            // the root and matches the folder that Put wrote to.
            data->m_scanPaths.push_back(u"data");
            data->m_typePaths.push_back(u"data");
            // Either step failing counts as a refused copy, and parameters are selected only once
            // Init has succeeded.
            if (!data->Init() || !data->SelectParameters(DataFolderName(folderName), DataEntryName(entryName)))
                return false;
            // Filling makes the damaged values go through their typed reading too. What comes out
            // is dropped and does not decide whether the copy counts as loaded.
            DiscardingSink sink;
            data->FillVariables(DataEntryName(entryName), sink, DataFolderName(folderName));
            return true;
        };
        format.save = [=, this] {
            // Writes over the damaged input itself, as the entry is saved back into the "data"
            // folder; the next load puts its own bytes there first.
            EXPECT_TRUE(DATA()->SaveParameters(DataEntryName(entryName), u"data", DataFolderName(folderName)));
            return Take(relative);
        };
        return format;
    }

    // The language texts, read only; a loaded table answers its lookups.
    testsupport::SweepFormat Language()
    {
        testsupport::SweepFormat format{"language texts", Bytes(testsupport::ReadFile(kData + "/text/en.txt"))};
        format.load = [this](const std::vector<std::uint8_t>& bytes) {
            Put("text/en.txt", bytes);
            if (!LANGUAGE()->LoadLanguage(u"en", {Sys(m_root + "/text")}, false))
                return false;
            // The texts found do not matter; the lookups only have to get through a table built
            // from damaged bytes.
            LANGUAGE()->SetFolder(u"Error");
            LANGUAGE()->GetEntry(u"Warning");
            return true;
        };
        return format;
    }

    std::string m_root;
    std::unique_ptr<IniFile> m_ini;
};

TEST_F(FormatSweep, DamagedTextFilesAreRefusedOrSaveTheSameBytesTwice)
{
    // Mixes a comment, a plain number, a quoted value and a list that ends in an empty item, so
    // that damage falls on each of these forms.
    const std::string settings = "// written by the settings window\r\nanisotropy = 4\r\nmusicvolume = 80\r\n"
                                 "resolution = 1024x768\r\nshadows = on, off,\r\ntexturequality = \"high\"\r\n";
    // Built inside the test body because Parameters already writes the type file, which needs the
    // folder made in SetUp.
    std::vector<testsupport::SweepFormat> formats = {
        Ini("options schema", Bytes(testsupport::ReadFile(kData + "/init/options.ini")), true),
        Ini("settings", Bytes(settings), false),
        Parameters("weather parameters", "weather", "default"),
        Parameters("light parameters", "light", "master"),
        Language(),
    };
    for (std::size_t i = 0; i < formats.size(); ++i)
    {
        testsupport::SweepFormat& format = formats[i];
        // Each format gets a seed of its own that is the same in every run: 94 for the first, 98
        // for the fifth. Inserting a format in the middle shifts the seeds of those after it.
        format.options.seed = 94 + static_cast<std::uint32_t>(i);
        format.options.text = true;
        format.options.budget = testsupport::SweepBudget(1500);
        const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
        // A sweep that ran hardly any cases would otherwise pass without having tested much.
        EXPECT_GT(tally.cases, 100u) << format.name;
    }
}
} // namespace
