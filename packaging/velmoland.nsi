; The setup program of Velmoland, in Italian like the game. Made by the
; package target (cmake/make-packages.cmake), which defines:
;   VERSION    the game's version          OUTFILE   the setup program to write
;   STAGE      the folder of packed files  FILES     the lists of them (files.nsh)
;   PACKAGING  this folder (the pictures)  ICON      the game's icon
;   HOME_PAGE  the game's home page, for the Add/Remove entry
;   LICENCE    a licence text, when the project has one (a page shows it)
;
; It installs for everyone (Program Files, the machine's Add/Remove entry
; and Start menu: needs an administrator) or only for the player (the
; user's own programs folder in local application data, the user's entry
; and Start menu: needs no rights). An administrator chooses on a page of
; its own; anyone else installs for themselves. Unattended, /CurrentUser or
; /AllUsers chooses, and /S alone installs as the page would by default.
;
; Installed over an earlier copy, of either kind, it goes into that copy's
; folder, kept in its Add/Remove entry; a copy left in another folder (the
; player chose a new one, or /D= named one) or of the other kind is
; uninstalled first, so there is always one copy and one entry. A copy for
; everyone that a player without rights cannot replace is never left
; beside a new one: the player is told where it is. The uninstaller never
; touches the leaderboard, which lives in the player's local application
; data, and says so.

Unicode true
SetCompressor /SOLID lzma
; An administrator is asked to confirm, so that "for everyone" can write
; where it must; anyone else runs with the rights they have.
RequestExecutionLevel highest

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"
!include "${FILES}"
!include "${PACKAGING}\uninstaller-pages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmoland"
!define SETTINGS_KEY "Software\Velmoland"
; ERROR_ELEVATION_REQUIRED, for an unattended /AllUsers without the rights.
!define EXIT_NEEDS_RIGHTS 740
; A copy for everyone is in the way and cannot be replaced.
!define EXIT_OTHER_COPY 2

Name "Velmoland"
OutFile "${OUTFILE}"
; No InstallDir: the folder is chosen in .onInit, from the kind of install
; and the installed copy, unless /D= named one.
; No "Nullsoft Install System" line above the buttons.
BrandingText " "
; The pictures and texts the files carry are all there is: the times of the
; files when they were packed would make each build's setup program differ.
SetDateSave off

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PACKAGING}\installer-side.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${PACKAGING}\installer-side.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_BITMAP "${PACKAGING}\installer-header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "${PACKAGING}\installer-header.bmp"
!define MUI_ABORTWARNING

Var StartMenuFolder
Var VELMO_NO_SUBCAPTION       ; never set: see uninstaller-pages.nsh
Var InstallMode               ; AllUsers or CurrentUser
Var MayInstallForAll          ; 1 when the setup runs with an administrator's rights
Var FolderGiven               ; 1 when /D= named the folder
Var DesktopShortcut           ; 1 to put a shortcut on the desktop
Var ModeForAll                ; the page's radio buttons
Var ModeForMe
Var DesktopBox

; Modern UI gives most pages the subcaption " ", which leaves the window's
; caption ending in a space; each page shown puts the plain one back.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!define MUI_WELCOMEPAGE_TEXT "Questo programma installerà Velmoland ${VERSION} nel computer.$\r$\n$\r$\nSe Velmoland è già installato, questa versione prende il posto di quella presente, nella stessa cartella. La classifica dei migliori risultati resta.$\r$\n$\r$\nPer proseguire, seleziona 'Avanti'."
!insertmacro MUI_PAGE_WELCOME
Page custom InstallModePage InstallModePageLeave
!ifdef LICENCE
  !define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
  !insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!endif
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "Velmoland"
!define MUI_STARTMENUPAGE_REGISTRY_ROOT SHCTX
!define MUI_STARTMENUPAGE_REGISTRY_KEY "${SETTINGS_KEY}"
!define MUI_STARTMENUPAGE_REGISTRY_VALUENAME "StartMenuFolder"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_STARTMENU Application $StartMenuFolder
Page custom DesktopPage DesktopPageLeave
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velmoland.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Velmoland"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Velmoland verrà disinstallato dalla cartella seguente. La classifica dei migliori risultati non viene cancellata: resta sul computer per la prossima installazione."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ConfirmPageShow
!insertmacro VELMO_UNPAGE_CONFIRM
!insertmacro VELMO_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Italian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductName" "Velmoland"
VIAddVersionKey /LANG=${LANG_ITALIAN} "CompanyName" "Velmo Games"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileDescription" "Installazione di Velmoland"
VIAddVersionKey /LANG=${LANG_ITALIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ITALIAN} "LegalCopyright" "Copyright (C) 2026 Velmo Games"

Function PlainCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

; --- the kind of install ---------------------------------------------------

; Sets the shell folders, the registry root (SHCTX) and, unless /D= named
; one, the folder for $InstallMode: the installed copy's of that kind, or
; the kind's own.
Function ApplyInstallMode
  ${If} $InstallMode == "AllUsers"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $FolderGiven != 1
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $INSTDIR == ""
      ${If} $InstallMode == "AllUsers"
        StrCpy $INSTDIR "$PROGRAMFILES\Velmoland"
      ${Else}
        ; FOLDERID_UserProgramFiles, where Windows keeps a user's programs.
        GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
        ${If} $INSTDIR == ""
          StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$INSTDIR\Velmoland"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ; Read before an earlier copy is uninstalled, which takes them with it.
  !insertmacro MUI_STARTMENU_GETFOLDER Application $StartMenuFolder
  ReadRegDWORD $DesktopShortcut SHCTX "${SETTINGS_KEY}" "DesktopShortcut"
  ${If} $DesktopShortcut == ""
    StrCpy $DesktopShortcut 1
  ${EndIf}
FunctionEnd

Function .onInit
  StrCpy $VELMO_NO_SUBCAPTION ""
  StrCpy $FolderGiven 0
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}
  StrCpy $MayInstallForAll 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $MayInstallForAll 1
  ${EndIf}

  ; For everyone when the rights allow it, unless the installed copy is the
  ; player's own.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $InstallMode "CurrentUser"
  ${If} $MayInstallForAll == 1
    StrCpy $InstallMode "AllUsers"
    ${If} $2 != ""
    ${AndIf} $1 == ""
      StrCpy $InstallMode "CurrentUser"
    ${EndIf}
  ${EndIf}

  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CurrentUser" $3
  ${IfNot} ${Errors}
    StrCpy $InstallMode "CurrentUser"
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $3
  ${IfNot} ${Errors}
    ${If} $MayInstallForAll != 1
      MessageBox MB_OK|MB_ICONSTOP "Per installare Velmoland per tutti gli utenti di questo computer servono i diritti di amministratore." /SD IDOK
      SetErrorLevel ${EXIT_NEEDS_RIGHTS}
      Quit
    ${EndIf}
    StrCpy $InstallMode "AllUsers"
  ${EndIf}

  ; A copy for everyone that these rights cannot take away would stay
  ; beside the player's own: the player is told where it is instead.
  ${If} $1 != ""
  ${AndIf} $MayInstallForAll != 1
    MessageBox MB_OK|MB_ICONEXCLAMATION "Velmoland è già installato per tutti gli utenti di questo computer, nella cartella $1.$\r$\n$\r$\nSi può giocare da lì (menu Start). Per sostituirlo servono i diritti di amministratore: avvia l'installazione come amministratore." /SD IDOK
    SetErrorLevel ${EXIT_OTHER_COPY}
    Quit
  ${EndIf}
  Call ApplyInstallMode
FunctionEnd

; Shown to an administrator only: anyone else installs for themselves.
Function InstallModePage
  ${If} $MayInstallForAll != 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Per chi installare" "Scegli se installare Velmoland per tutti gli utenti di questo computer o solo per te."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Per tutti va in Programmi e serve un amministratore; solo per te va nella tua cartella dei programmi e non servono diritti. La classifica è comunque di ciascun giocatore."
  Pop $0
  ${NSD_CreateRadioButton} 10u 34u -10u 12u "Per tutti gli utenti di questo computer"
  Pop $ModeForAll
  ${NSD_CreateRadioButton} 10u 52u -10u 12u "Solo per me"
  Pop $ModeForMe
  ${If} $InstallMode == "AllUsers"
    ${NSD_Check} $ModeForAll
  ${Else}
    ${NSD_Check} $ModeForMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
  ${NSD_GetState} $ModeForAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $InstallMode "AllUsers"
  ${Else}
    StrCpy $InstallMode "CurrentUser"
  ${EndIf}
  Call ApplyInstallMode
FunctionEnd

; --- the desktop shortcut ----------------------------------------------------

Function DesktopPage
  !insertmacro MUI_HEADER_TEXT "Collegamento sul desktop" "Scegli se mettere Velmoland anche sul desktop."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateCheckbox} 0 0 100% 12u "Crea un collegamento sul desktop"
  Pop $DesktopBox
  ${If} $DesktopShortcut == 1
    ${NSD_Check} $DesktopBox
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function DesktopPageLeave
  ${NSD_GetState} $DesktopBox $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $DesktopShortcut 1
  ${Else}
    StrCpy $DesktopShortcut 0
  ${EndIf}
FunctionEnd

; --- installing ------------------------------------------------------------------

; Runs the uninstaller of the copy whose entry lies under ROOT (HKLM or
; HKCU), in place (_?=) so that it can be waited for; in the same folder
; this also takes away files that this version no longer has.
; Run in place, the uninstaller cannot take away itself, its folder or the
; folders above: that is done here, once it has ended.
!macro VELMO_REMOVE_COPY ROOT
  ReadRegStr $0 ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    ReadRegStr $1 ${ROOT} "${SETTINGS_KEY}" "FirstFolderMade"
    DetailPrint "Rimozione della copia installata in $0"
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
    Delete "$0\Uninstall.exe"
    RMDir "$0"
    !insertmacro VELMO_REMOVE_FOLDERS_MADE $0 $1
  ${EndIf}
!macroend

; Takes away the folders above FOLDER up to OUTERMOST, the outermost one
; the setup made (nothing when it is empty), each only when it is empty.
!macro VELMO_REMOVE_FOLDERS_MADE FOLDER OUTERMOST
  StrCpy $R0 "${FOLDER}"
  StrCpy $R1 "${OUTERMOST}"
  ${If} $R1 != ""
    StrLen $R2 $R1
    ${Do}
      ${GetParent} $R0 $R0
      ; Only that folder and folders inside it.
      StrCpy $R3 $R0 $R2
      ${If} $R3 != $R1
      ${OrIf} $R0 == ""
        ${Break}
      ${EndIf}
      RMDir $R0
    ${LoopUntil} $R0 == $R1
  ${EndIf}
!macroend

; Writes into the settings the outermost folder above $INSTDIR that does not
; exist yet, which the setup makes and its uninstaller takes away again when
; it is left empty.
Function NoteFoldersMade
  StrCpy $0 "$INSTDIR"
  StrCpy $1 ""
  ${DoWhile} $0 != ""
    ${If} ${FileExists} "$0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $1 $0
    ${GetParent} $0 $0
  ${Loop}
  ${If} $1 != ""
  ${AndIf} $1 != "$INSTDIR"
    WriteRegStr SHCTX "${SETTINGS_KEY}" "FirstFolderMade" $1
  ${EndIf}
FunctionEnd

Section "Velmoland" SectionGame
  ; An installed copy goes first, wherever it is and of either kind.
  !insertmacro VELMO_REMOVE_COPY HKCU
  ${If} $MayInstallForAll == 1
    !insertmacro VELMO_REMOVE_COPY HKLM
  ${EndIf}

  Call NoteFoldersMade
  !insertmacro VELMO_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The shortcuts start in the install folder, where the pictures lie: the
  ; working folder of a shortcut is the output path when it is made.
  !insertmacro MUI_STARTMENU_WRITE_BEGIN Application
    CreateDirectory "$SMPROGRAMS\$StartMenuFolder"
    CreateShortCut "$SMPROGRAMS\$StartMenuFolder\Velmoland.lnk" "$INSTDIR\Velmoland.exe" "" "$INSTDIR\Velmoland.exe" 0
    CreateShortCut "$SMPROGRAMS\$StartMenuFolder\Disinstalla Velmoland.lnk" "$INSTDIR\Uninstall.exe"
  !insertmacro MUI_STARTMENU_WRITE_END
  WriteRegDWORD SHCTX "${SETTINGS_KEY}" "DesktopShortcut" $DesktopShortcut
  ${If} $DesktopShortcut == 1
    CreateShortCut "$DESKTOP\Velmoland.lnk" "$INSTDIR\Velmoland.exe" "" "$INSTDIR\Velmoland.exe" 0
  ${EndIf}

  ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Velmoland"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Velmo Games"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmoland.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$2$1$0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionGame} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- uninstalling ----------------------------------------------------------------

; The folder as the player reads it, without the backslash that the copy
; of the uninstaller is started with.
Function un.PlainFolder
  StrCpy $0 $INSTDIR 1 -1
  StrLen $1 $INSTDIR
  ${If} $0 == "\"
  ${AndIf} $1 > 3
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
FunctionEnd

; NSIS fills the confirmation page's folder from its own copy of the path,
; backslash and all.
Function un.ConfirmPageShow
  Call un.PlainFolder
  SendMessage $mui.UnConfirmPage.Directory ${WM_SETTEXT} 0 "STR:$INSTDIR"
FunctionEnd

; The kind of the copy is the entry that names this folder: the player's
; own when it is under HKCU, else everyone's.
Function un.onInit
  StrCpy $VELMO_NO_SUBCAPTION ""
  Call un.PlainFolder
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext current
  ${Else}
    SetShellVarContext all
  ${EndIf}
FunctionEnd

; Exactly what the installer put there, and the folders when they are left
; empty, up to the outermost one the setup made; the leaderboard is
; elsewhere and stays.
Section "Uninstall"
  !insertmacro VELMO_UNINSTALL_FILES
  RMDir "$INSTDIR\images_games"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $1 SHCTX "${SETTINGS_KEY}" "FirstFolderMade"
  !insertmacro VELMO_REMOVE_FOLDERS_MADE $INSTDIR $1

  !insertmacro MUI_STARTMENU_GETFOLDER Application $StartMenuFolder
  Delete "$SMPROGRAMS\$StartMenuFolder\Velmoland.lnk"
  Delete "$SMPROGRAMS\$StartMenuFolder\Disinstalla Velmoland.lnk"
  RMDir "$SMPROGRAMS\$StartMenuFolder"
  ReadRegDWORD $0 SHCTX "${SETTINGS_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\Velmoland.lnk"
  ${EndIf}

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${SETTINGS_KEY}"
SectionEnd
