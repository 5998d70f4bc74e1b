#pragma once
// The update side of the local game server, over one folder (--res-dir):
//   GET  /quarlin/res/vex/NAME         the file NAME of the folder
//   POST /quarlin/service/resource.php the update information
// The folder's "updates.json" (written by tools/updatepack) lists the
// archives: {"core", "cpp_version", "updateurl", "archives": [{"file", "md5",
// "res_version"}]}. resource.php answers the client's versions with the
// archives newer than its "resversion", oldest first. Without the file the
// server has no update and answers the client's own versions.
// Only plain names (letters, digits, ".", "-", "_"; no "..", no leading dot)
// of plain files are served; links are not followed.
#include <string>

namespace httplib {
class Server;
}

namespace vex {

class ResourceHandler {
public:
    static constexpr const char* DOWNLOAD_PATH = "/quarlin/res/vex/";
    static constexpr const char* UPDATE_SCRIPT = "resource.php";
    static constexpr const char* INDEX_FILE = "updates.json";

    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    explicit ResourceHandler(std::string folder);

    // Registers both routes; call before the server's general service route.
    // Nothing when the folder is empty.
    static void install(httplib::Server& server, const std::string& folder);

    Answer updateInfo(const std::string& formBody) const;
    Answer file(const std::string& name) const;

    static bool isPlainName(const std::string& name);

private:
    std::string _folder;
};

}  // namespace vex
