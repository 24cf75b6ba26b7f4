#include "app/start_up.h"

#include "data/path_helpers.h"
#include "kestrix/gui/form.h"
#include "kestrix/gui/show_error.h"
#include "velmo/form_velmo.h"
#include "velmo/game_texts.h"

namespace Velmo {

bool FindPictureFolder(std::string& logoPath) {
    // Both places are relative to the working directory, not to the
    // executable's folder.
    logoPath = std::string(pictureFolderAbove) + "logo.bmp";
    if (!PathExists(logoPath)) {
        logoPath = pictureFolderInside + FileNameOf(logoPath);
    }
    return PathExists(logoPath);
}

int RunVelmoland(HINSTANCE instance) {
    std::string logoPath;
    if (!FindPictureFolder(logoPath)) {
        Kestrix::ShowError(
            "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere tutto il "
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
