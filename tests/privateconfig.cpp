// Linked into every test program: tests never read or write the user's own
// preferences. Before main() runs, XDG_CONFIG_HOME points at a new, empty folder
// of this process's own, so QSettings, QStandardPaths' configuration folders and
// every program a test starts (which inherits the environment) keep their
// preferences there. The folder goes at exit.
//
// Set before main(): QSettings reads the folder once, at its first use.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateConfigFolder {
public:
    PrivateConfigFolder()
    {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        std::string pattern = (error ? std::filesystem::path("/tmp") : temp) / "woelbkraft-test-config-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("no private configuration folder for the test");
            std::_Exit(2);
        }
        m_folder = pattern;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
    ~PrivateConfigFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    PrivateConfigFolder(const PrivateConfigFolder &) = delete;
    PrivateConfigFolder &operator=(const PrivateConfigFolder &) = delete;

private:
    std::filesystem::path m_folder;
};

const PrivateConfigFolder g_folder;

} // namespace
