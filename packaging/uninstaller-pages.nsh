; The uninstaller's two pages, declared as Modern UI declares its own but
; with a caption that never ends in a space and with the uninstaller's own
; closing words.
;
; Modern UI gives each page the subcaption " " (an empty one would mean
; NSIS's default, ": Conferma"), and NSIS writes the window's caption as
; the program's caption followed by the page's, before any of the page's
; functions runs: for a moment every page wore "Disinstallazione di
; Velmoland ". Here the subcaption is a variable that is never set, which
; NSIS takes as given and which reads as nothing when the page is shown.
; The page of progress also ends on "Disinstallazione completata", where
; NSIS's Italian text has "Installazione completata" for both programs.
;
; Needs MUI2.nsh, and the variable VELMO_NO_SUBCAPTION declared.

!macro VELMO_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INIT
  !insertmacro MUI_SET MUI_UNCONFIRMPAGE ""
  !insertmacro MUI_UNCONFIRMPAGE_INTERFACE
  !insertmacro MUI_DEFAULT MUI_UNCONFIRMPAGE_TEXT_TOP ""
  !insertmacro MUI_DEFAULT MUI_UNCONFIRMPAGE_TEXT_LOCATION ""
  PageEx un.uninstConfirm
    PageCallbacks un.mui.ConfirmPre_${MUI_UNIQUEID} un.mui.ConfirmShow_${MUI_UNIQUEID} un.mui.ConfirmLeave_${MUI_UNIQUEID}
    Caption "$VELMO_NO_SUBCAPTION"
    UninstallText "${MUI_UNCONFIRMPAGE_TEXT_TOP}" "${MUI_UNCONFIRMPAGE_TEXT_LOCATION}"
  PageExEnd
  !insertmacro MUI_UNFUNCTION_CONFIRMPAGE un.mui.ConfirmPre_${MUI_UNIQUEID} un.mui.ConfirmShow_${MUI_UNIQUEID} un.mui.ConfirmLeave_${MUI_UNIQUEID}
  !insertmacro MUI_UNSET MUI_UNCONFIRMPAGE_TEXT_TOP
  !insertmacro MUI_UNSET MUI_UNCONFIRMPAGE_TEXT_LOCATION
!macroend

!macro VELMO_UNPAGE_INSTFILES
  !insertmacro MUI_UNPAGE_INIT
  !insertmacro MUI_SET MUI_UNINSTFILESPAGE ""
  !insertmacro MUI_INSTFILESPAGE_INTERFACE
  ; The subcaptions of the uninstaller's stages (confirmation, progress,
  ; done), which the page of progress uses as it goes.
  UninstallSubCaption 0 "$VELMO_NO_SUBCAPTION"
  UninstallSubCaption 1 "$VELMO_NO_SUBCAPTION"
  UninstallSubCaption 2 "$VELMO_NO_SUBCAPTION"
  PageEx un.instfiles
    PageCallbacks un.mui.InstFilesPre_${MUI_UNIQUEID} un.mui.InstFilesShow_${MUI_UNIQUEID} un.mui.InstFilesLeave_${MUI_UNIQUEID}
    Caption "$VELMO_NO_SUBCAPTION"
    CompletedText "Disinstallazione completata"
  PageExEnd
  !insertmacro MUI_FUNCTION_INSTFILESPAGE un.mui.InstFilesPre_${MUI_UNIQUEID} un.mui.InstFilesShow_${MUI_UNIQUEID} un.mui.InstFilesLeave_${MUI_UNIQUEID}
  !insertmacro MUI_UNSET MUI_INSTFILESPAGE_FINISHHEADER_TEXT
  !insertmacro MUI_UNSET MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT
  !insertmacro MUI_UNSET MUI_INSTFILESPAGE_ABORTWARNING_TEXT
  !insertmacro MUI_UNSET MUI_INSTFILESPAGE_ABORTWARNING_SUBTEXT
!macroend
