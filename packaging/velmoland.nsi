; The setup program of Velmoland, in Italian like the game. Made by the
; package target (cmake/make-packages.cmake), which defines:
;   VERSION    the game's version          OUTFILE   the setup program to write
;   STAGE      the folder of packed files  FILES     the lists of them (files.nsh)
;   PACKAGING  this folder (the pictures)  ICON      the game's icon
;   LICENCE    a licence text, when the project has one (a page shows it)
;
; Installed over an earlier copy it goes into that copy's folder, kept in
; the Add/Remove entry; a copy left in another folder (the player chose a
; new one, or /D= named one) is uninstalled first, so there is always one
; copy and one entry. The uninstaller never touches the leaderboard, which
; lives in the player's local application data, and says so.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmoland"
!define SETTINGS_KEY "Software\Velmoland"

Name "Velmoland"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Velmoland"
; The folder of the installed copy, from its uninstaller's path (NSIS drops
; the quotes and the file name).
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "UninstallString"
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

; Modern UI gives most pages the subcaption " ", which leaves the window's
; caption ending in a space; each page shown puts the plain one back.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!define MUI_WELCOMEPAGE_TEXT "Questo programma installerà Velmoland ${VERSION} nel computer.$\r$\n$\r$\nSe Velmoland è già installato, questa versione prende il posto di quella presente, nella stessa cartella. La classifica dei migliori risultati resta.$\r$\n$\r$\nPer proseguire, seleziona 'Avanti'."
!insertmacro MUI_PAGE_WELCOME
!ifdef LICENCE
  !define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
  !insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!endif
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_STARTMENUPAGE_DEFAULTFOLDER "Velmoland"
!define MUI_STARTMENUPAGE_REGISTRY_ROOT HKLM
!define MUI_STARTMENUPAGE_REGISTRY_KEY "${SETTINGS_KEY}"
!define MUI_STARTMENUPAGE_REGISTRY_VALUENAME "StartMenuFolder"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_STARTMENU Application $StartMenuFolder
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Velmoland.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Velmoland"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PlainCaption
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Velmoland verrà disinstallato dalla cartella seguente. La classifica dei migliori risultati non viene cancellata: resta sul computer per la prossima installazione."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PlainCaption
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PlainCaption
!insertmacro MUI_UNPAGE_INSTFILES
; A last page of its own: the one that the page of progress turns into
; when it is done would wear Modern UI's caption with the trailing space.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PlainCaption
!insertmacro MUI_UNPAGE_FINISH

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

Function un.PlainCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

Function .onInit
  SetShellVarContext all
  ; Read before an earlier copy is uninstalled, which takes the value with it.
  !insertmacro MUI_STARTMENU_GETFOLDER Application $StartMenuFolder
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Velmoland" SectionGame
  ; An installed copy goes first, wherever it is, with its own uninstaller
  ; run in place (_?=) so that it can be waited for; in the same folder
  ; this also takes away files that this version no longer has.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    DetailPrint "Rimozione della copia installata in $0"
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
    Delete "$0\Uninstall.exe"
    RMDir "$0"
  ${EndIf}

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

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velmoland"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velmo Games"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmoland.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionGame} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Exactly what the installer put there, and the folders when they are left
; empty; the leaderboard is elsewhere and stays.
Section "Uninstall"
  !insertmacro VELMO_UNINSTALL_FILES
  RMDir "$INSTDIR\images_games"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  !insertmacro MUI_STARTMENU_GETFOLDER Application $StartMenuFolder
  Delete "$SMPROGRAMS\$StartMenuFolder\Velmoland.lnk"
  Delete "$SMPROGRAMS\$StartMenuFolder\Disinstalla Velmoland.lnk"
  RMDir "$SMPROGRAMS\$StartMenuFolder"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
SectionEnd
