#include "app/start_up.h"

#include "data/path_helpers.h"
#include "kestrix/gui/form.h"
#include "kestrix/gui/show_error.h"
#include "velmo/form_velmo.h"
#include "velmo/game_texts.h"

namespace Velmo {

namespace {

// Both places are relative to the working directory.
bool FindFromWorkingFolder(std::string& logoPath) {
    logoPath = std::string(pictureFolderAbove) + "logo.bmp";
    if (!PathExists(logoPath)) {
        logoPath = pictureFolderInside + FileNameOf(logoPath);
    }
    return PathExists(logoPath);
}

std::wstring WorkingFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) {
        return std::wstring();
    }
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, &folder[0]));
    return folder;
}

}  // namespace

std::wstring ProgramPath() {
    // A full buffer means the path was cut; the longest path Windows knows
    // (32767 characters) fits in the last size tried.
    for (DWORD size = MAX_PATH; size < 2 * 32768; size *= 2) {
        std::wstring path(size, L'\0');
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], size);
        if (length == 0) {
            return std::wstring();
        }
        if (length < size) {
            path.resize(length);
            return path;
        }
    }
    return std::wstring();
}

bool FindPictureFolder(std::string& logoPath, const std::wstring& programPath) {
    if (FindFromWorkingFolder(logoPath)) {
        return true;
    }
    // Started by its full path from elsewhere, or from a shortcut whose
    // working folder is wrong: the pictures lie by the program. Every picture
    // path is relative, so its folder becomes the working folder, and the
    // loader later looks in the same two places in the same order.
    const std::wstring programFolder = DirectoryOf(programPath);
    const std::wstring startFolder = WorkingFolder();
    if (programFolder.empty() || !SetCurrentDirectoryW(programFolder.c_str())) {
        return false;
    }
    if (FindFromWorkingFolder(logoPath)) {
        return true;
    }
    SetCurrentDirectoryW(startFolder.c_str());
    return false;
}

int RunVelmoland(HINSTANCE instance) {
    std::string logoPath;
    if (!FindPictureFolder(logoPath)) {
        Kestrix::ShowError(
            "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere "
            "tutto il "
            "contenuto in una cartella ed eseguire il gioco dalla cartella",
            "Errore");
        return 1;
    }
    FormVelmo* game = new FormVelmo(instance, std::string(productName) + " " + makerNotice);
    Kestrix::RunMessageLoop(game);
    delete game;
    return 0;
}

}  // namespace Velmo
