#include "base/application/ShaderCache.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/application/Application.h"
#include "base/application/ApplicationErrors.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/ShaderHelper.h"
#include "base/application/Options.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileDigest.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "platform/win32/HelperThreads.h"
#include "platform/win32/Win32.h"

namespace
{
const char16_t* const kSourceExtensions[] = {u".h", u".hlsl", u".fx"};
// Shader text files and their programs reach the working folder as well, after the
// others; the cache key keeps to the kinds above.
const char16_t* const kProgramExtensions[] = {u".nsf", u".glsl"};

String MakeShaderDefines(const GraphicSettings& settings)
{
    // Float products, so that 1.4 gives 14 as the shader author means.
    const int32 vs = static_cast<int32>(settings.vertexShaderVersion * 10.0f);
    const int32 ps = static_cast<int32>(settings.pixelShaderVersion * 10.0f);
    String text;
    text += "// ------------------------------------\n";
    text += "// don't change anything - file is generated automatically\n";
    text += "// ------------------------------------\n\n";
    text += "#ifndef GLOBALSHADERDEFINES_HEADER\n";
    text += "#define GLOBALSHADERDEFINES_HEADER\n\n";
    text += "#define VERTEXSHADER_VERSION " + String(std::to_string(vs).c_str()) + "\n";
    text += "#define PIXELSHADER_VERSION  " + String(std::to_string(ps).c_str()) + "\n\n";
    if (vs >= 30 && ps >= 30)
        text += "#define SHADERMODEL3\n";
    else if (vs >= 20 && ps >= 20)
        text += "#define SHADERMODEL2\n";
    else
        text += "#define SHADERMODEL1\n";
    text += vs >= 30   ? "#define SHAD_VS_VERSION vs_3_0\n"
            : vs >= 20 ? "#define SHAD_VS_VERSION vs_2_0\n"
                       : "#define SHAD_VS_VERSION vs_1_1\n";
    text += ps >= 30   ? "#define SHAD_PS_VERSION ps_3_0\n"
            : ps >= 20 ? "#define SHAD_PS_VERSION ps_2_0\n"
            : ps >= 14 ? "#define SHAD_PS_VERSION ps_1_4\n"
                       : "#define SHAD_PS_VERSION ps_1_1\n";
    text += "\n";
    if (settings.m_uEnabledFeatures & kFeatureNormalMapping)
        text += "#define ENABLE_NORMALMAPPING\n#define ENABLE_PARALLAXMAPPING\n";
    if (settings.m_uEnabledFeatures & kFeatureShadowMapping)
        text += "#define ENABLE_SHADOWMAPPING\n";
    if (!(settings.m_uEnabledFeatures & kFeatureVolumeLight))
        text += "#define DISABLE_VOLUMELIGHT\n";
    text += "\n#endif // GLOBALSHADERDEFINES_HEADER\n";
    return text;
}

// The ".h", then ".hlsl", then ".fx" files below folder.
void ListSources(const WString& folder, WStringList& out)
{
    for (const char16_t* extension : kSourceExtensions)
        FindFiles(folder, extension, true, out, false);
}

bool WriteText(const WString& path, const String& text)
{
    std::FILE* file = win32::OpenFile(path, "w");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

bool ReadText(const WString& path, String& text)
{
    std::FILE* file = win32::OpenRegularFile(path);
    if (!file)
        return false;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}

// Deletes path when it exists; a refused deletion is tried once more after opening the
// file's access (which keeps the user's defaults here).
bool DeleteExisting(const WString& path)
{
    if (!win32::FileExists(path) || win32::DeleteFile(path))
        return true;
    return SetFolderAccess(path) && win32::DeleteFile(path);
}

bool IsAbsolutePath(const WString& path)
{
    if (!path.empty() && (path[0] == u'\\' || path[0] == u'/'))
        return true;
    const bool letter =
        path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
    return letter && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}

// The compiler's file-system path, or empty when none is usable. Only an absolute path
// counts: a bare name would be looked for in the search path or the current folder.
std::string FindCompiler()
{
    const OptionEntry* option = Options::Exists() ? OPTIONS()->FindOption(kShaderCompilerOption) : nullptr;
    const WString path = option ? ToWide(option->value) : WString();
    if (path.empty())
        return std::string();
    if (!IsAbsolutePath(path))
    {
        At(__LINE__)->DebugFormat(u"The shader compiler must be named by an absolute path: #", path);
        return std::string();
    }
    return win32::ToFileSystemPath(path);
}

struct CompilerJob
{
    pid_t process = -1;
    std::vector<std::string> arguments;
};

// Starts the compiler without a shell, with nothing to read and no handle of ours.
bool StartCompiler(const std::string& compiler, CompilerJob& job)
{
    if (compiler.empty())
        return false;
    std::vector<char*> argv;
    for (std::string& argument : job.arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    pid_t process = -1;
    const int result = posix_spawn(&process, compiler.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return false;
    job.process = process;
    return true;
}

void WaitFor(pid_t process)
{
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR)
    {
    }
}

// Whether source is a file of that many bytes: a working copy of another size is copied
// again without being read.
bool SameSize(const WString& source, std::uint64_t size)
{
    win32::FindData info;
    return win32::GetFileInfo(source, info) && !info.isFolder && info.size == size;
}

// Whether target holds exactly source's bytes: a working copy that does is left as it is,
// and one that a crash cut short or that is older than its source is copied again.
bool SameBytes(const WString& source, const WString& target)
{
    constexpr std::size_t kLargest = 64u << 20;
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    return win32::ReadFileBytes(target, b, kLargest) && win32::ReadFileBytes(source, a, kLargest) && a == b;
}

// The shared settings folder's "shader" folder, with its separator; empty without user folders.
WString WorkFolder()
{
    const WString base = GetUserFolder(kUserFolderSharedCache, false);
    return base.empty() ? WString() : base + u"\\" + u"\\shader\\";
}

// BuildShaderCache's first step: the sources of the shader folders copied into the working
// folder.
bool CopyShaderSources(const WStringList& shaderFolders)
{
    const WString workFolder = WorkFolder();
    if (workFolder.empty())
        return false; // no user folders: nowhere to put the shaders

    WStringList sources;
    for (const WString& folder : shaderFolders)
        ListSources(folder, sources);
    for (const WString& folder : shaderFolders)
        for (const char16_t* extension : kProgramExtensions)
            FindFiles(folder, extension, true, sources, false);

    if (!win32::FolderExists(workFolder))
    {
        if (!win32::CreateFolder(workFolder))
            return false;
        SetFolderAccess(workFolder);
    }

    // The working copies there are, by name without regard to case, with their sizes: a
    // copy that is missing or of another size than its source is made without reading it
    // (a name that differs in more than ASCII case is replaced by the copy all the same).
    std::map<WString, std::uint64_t> present;
    std::vector<win32::FindData> listed;
    if (win32::FindFiles(workFolder + u"*", listed))
        for (const win32::FindData& entry : listed)
            if (!entry.isFolder)
                present.emplace(ToLowerAZ(entry.name), entry.size);

    for (const WString& source : sources)
    {
        const std::size_t cut = source.find_last_of(u"\\/");
        const WString name = cut == WString::npos ? source : source.substr(cut + 1);
        const WString target = workFolder + name;
        const auto copy = present.find(ToLowerAZ(name));
        if (copy != present.end() && SameSize(source, copy->second) && SameBytes(source, target))
            continue;
        if (copy != present.end() && win32::FileExists(target) && !win32::DeleteFile(target))
        {
            if (!SetFolderAccess(target))
                return false;
            win32::DeleteFile(target);
        }
        // A copy is checked against its source at every start: nothing is lost when a crash
        // takes a copy that never reached the disk, so the copies do not wait for it.
        if (!win32::CopyFileReplace(source, target, false))
            return false;
        SetFolderAccess(target);
    }
    return true;
}

// BuildShaderCache once the working copies are made.
bool BuildFromWorkingCopies(GraphicSettings& settings, bool binaryShaders, bool force)
{
    const WString workFolder = WorkFolder();
    if (workFolder.empty())
        return false;
    const WString definesPath = workFolder + u"\\GlobalShaderDefines.h";
    const WString cacheFolder = GetUserFolder(kUserFolderSharedCache, false) + u"\\" + u"\\shadercache";
    const WString keyPath = cacheFolder + u"\\userconfig.dat";

    const String defines = MakeShaderDefines(settings);
    String written;
    if ((!ReadText(definesPath, written) || written != defines) && !WriteText(definesPath, defines))
        return false;
    SetFolderAccess(definesPath);

    const String version = GetApplication() ? ToNarrow(GetApplication()->GetVersion()) : String();
    String digest;
    if (!GetFileDigestW(definesPath, digest))
    {
        At(361)->Debug(u"could access previous shader data");
        return false;
    }
    String key = version.empty() ? digest : version + " " + digest;
    WStringList files;
    ListSources(workFolder, files);
    for (const WString& file : files)
    {
        if (!GetFileDigestW(file, digest))
            return false;
        key += " " + digest;
    }
    key += " 03b " + version;

    WStringList effects;
    FindFiles(workFolder, u".fx", true, effects, false);
    // Our shaders are texts and their programs, not effects: only a folder without either
    // has no shader files.
    WStringList texts;
    if (effects.empty())
        FindFiles(workFolder, u".nsf", true, texts, false);
    if (effects.empty() && texts.empty())
        At(409)->Debug(u"warning: no shader files found");

    String storedKey;
    const bool haveKey = win32::FileExists(keyPath) && ReadText(keyPath, storedKey);
    const bool rebuild = !haveKey || force || storedKey != key;

    bool useBinary = binaryShaders;
    if (binaryShaders && rebuild)
    {
        if (!win32::FolderExists(cacheFolder) && win32::CreateFolder(cacheFolder))
            SetFolderAccess(cacheFolder);

        const std::string compiler = FindCompiler();
        std::vector<CompilerJob> jobs(effects.size());
        WStringList outputs;
        for (const WString& effect : effects)
        {
            const WString output = cacheFolder + u"/" + GetFileName(effect, true) + u".fxo";
            if (!DeleteExisting(output))
            {
                At(553)->Error(u"Could not delete old shader file. Build was canceled!");
                return false;
            }
            outputs.push_back(output);
        }

        bool failed = false;
        for (std::size_t i = 0; i < effects.size(); ++i)
        {
            jobs[i].arguments = {compiler,
                                 "/Tfx_2_0",
                                 "/nologo",
                                 "/Gfp",
                                 "/Fo" + win32::ToFileSystemPath(outputs[i]),
                                 win32::ToFileSystemPath(effects[i])};
            if (!StartCompiler(compiler, jobs[i]))
            {
                At(624)->Error(u"failed to create process 'fxc'");
                failed = true;
            }
        }

        WString failedNames;
        for (std::size_t i = 0; i < jobs.size(); ++i)
        {
            if (jobs[i].process < 0)
            {
                At(645)->Debug(u"no process handle given");
                continue;
            }
            WaitFor(jobs[i].process);
            if (win32::FileExists(outputs[i]))
            {
                SetFolderAccess(outputs[i]);
                continue;
            }
            failed = true;
            if (!failedNames.empty())
                failedNames += u", ";
            failedNames += GetFileName(effects[i], true);
        }

        if (!failed)
        {
            win32::WriteFileReplace(keyPath, key.data(), key.size());
            SetFolderAccess(keyPath);
        }
        else
        {
            At(718)->DebugFormat(
                u"not all shaders did finish compiling correct - please check back! First error @ '#'",
                failedNames);
            useBinary = false;
        }
    }

    settings.binaryShaderFolders.clear();
    if (useBinary)
        settings.binaryShaderFolders.push_back(cacheFolder + u"\\");
    return true;
}
} // namespace

bool BuildShaderCache(GraphicSettings& settings, bool binaryShaders, bool force)
{
    return CopyShaderSources(settings.shaderFolders) &&
           BuildFromWorkingCopies(settings, binaryShaders, force);
}

WString ShaderWorkFolder(const GraphicSettings& settings)
{
    const bool useCache = settings.binaryShaders && !settings.binaryShaderFolders.empty();
    return GetUserFolder(kUserFolderSharedCache, true) + (useCache ? u"shadercache" : u"shader");
}

struct ShaderPreparation::Work
{
    HeldBackRecords records;
    bool built = false;
    std::mutex mutex;
    std::condition_variable handed;
    // Set by Continue, or abandoned by a Finish without it.
    GraphicSettings* settings = nullptr;
    ShaderHelper* helper = nullptr;
    bool abandoned = false;
    win32::HelperTask task;
};

ShaderPreparation::ShaderPreparation(const GraphicSettings& settings) : m_work(std::make_unique<Work>())
{
    Work& work = *m_work;
    work.task.Start(
        [&work, folders = settings.shaderFolders]
        {
            work.records.Begin();
            const bool copied = CopyShaderSources(folders);
            std::unique_lock<std::mutex> lock(work.mutex);
            work.handed.wait(lock, [&work] { return work.helper != nullptr || work.abandoned; });
            GraphicSettings* const settings = work.settings;
            ShaderHelper* const helper = work.helper;
            lock.unlock();
            if (copied && helper)
            {
                work.built = BuildFromWorkingCopies(*settings, settings->binaryShaders, false);
                if (work.built)
                    helper->ParseAhead({ToNarrow(ShaderWorkFolder(*settings))});
            }
            work.records.End();
        });
}

ShaderPreparation::~ShaderPreparation()
{
    Finish();
}

void ShaderPreparation::Continue(GraphicSettings& settings, ShaderHelper& helper)
{
    {
        std::lock_guard<std::mutex> lock(m_work->mutex);
        if (m_work->abandoned || m_work->helper)
            return;
        m_work->settings = &settings;
        m_work->helper = &helper;
    }
    m_work->handed.notify_one();
}

bool ShaderPreparation::Finish()
{
    if (m_work->task.Started())
    {
        {
            std::lock_guard<std::mutex> lock(m_work->mutex);
            m_work->abandoned = m_work->helper == nullptr;
        }
        m_work->handed.notify_one();
        m_work->task.Wait();
        m_work->records.Write();
    }
    return m_work->built;
}
