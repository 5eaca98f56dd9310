; The Windows installer. A user without administrator rights installs for
; themselves alone, with no elevation: %LOCALAPPDATA%\Programs\Morvath, their
; own Start menu, the uninstall entry under HKCU. An administrator chooses
; between that (the default) and everyone on the computer: Program Files,
; the common Start menu, HKLM. Silently: /S, with /CurrentUser (the default)
; or /AllUsers. Run again over an install of the same scope, it upgrades or
; repairs it in place; it refuses to go back to an older version and to
; replace or remove a running Morvath.
;
; makensis gets VERSION (major.minor.patch), DISPLAY_VERSION (as the
; version record writes it), PUBLISHER,
; DESCRIPTION (the program's FileDescription), HOME_PAGE, ICON, OUTFILE,
; FILES (the commands that install the program folder) and MANIFEST (the
; folder's files and folders, which the uninstaller and the next upgrade
; remove), both made by nsis_lists.cmake.
;
; A 64-bit installer for a 64-bit program: 32-bit Windows cannot start
; either, and a Wine without 32-bit support runs it too.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvath"
!define MANIFEST_NAME "uninstall.files"

Name "Morvath ${DISPLAY_VERSION}"
OutFile "${OUTFILE}"
BrandingText "Morvath ${DISPLAY_VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "Morvath"
VIAddVersionKey /LANG=2052 "FileDescription" "Morvath 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${PUBLISHER}"

; NSIS's own per-user or per-machine choice. "Highest": an administrator
; is asked to elevate and may then choose; anyone else installs for
; themselves without being asked.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Morvath"
; An earlier install decides the scope and the folder.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_FINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Morvath.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行 Morvath"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

; An upgrade or repair goes where the installed version is.
Function SkipFolderOnUpgrade
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        Abort
    ${EndIf}
FunctionEnd

; Waits until no Morvath runs from the install folder, asking the user to
; close it; silently, or when the user cancels, stops before anything is
; changed (the exit code is then 2). A running program's file cannot be
; opened for writing.
!macro CHECK_NOT_RUNNING PREFIX
Function ${PREFIX}CheckNotRunning
    ${Do}
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\Morvath.exe", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r0 ?e'
        Pop $1
        IntPtrCmp $0 -1 0 opened opened
        ${If} $1 <> 32 ; anything but a sharing violation: not there, so not running
            ${ExitDo}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Morvath 正在运行。请先关闭它，再点“重试”。" /SD IDCANCEL IDRETRY retry
        Abort
        opened:
        System::Call 'kernel32::CloseHandle(p r0)'
        ${ExitDo}
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro CHECK_NOT_RUNNING ""
!insertmacro CHECK_NOT_RUNNING "un."

; Removes what the manifest in the install folder lists, and nothing outside
; the folder whatever it says (no drive, no "..", no leading "\"); folders
; only when empty, so that the user's own files stay.
!macro REMOVE_LISTED PREFIX
Function ${PREFIX}RemoveListed
    ClearErrors
    FileOpen $R0 "$INSTDIR\${MANIFEST_NAME}" r
    IfErrors done
    ${Do}
        ClearErrors
        FileRead $R0 $R1
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        ${Do}
            StrCpy $R2 $R1 1 -1
            ${If} $R2 == "$\n"
            ${OrIf} $R2 == "$\r"
                StrCpy $R1 $R1 -1
            ${Else}
                ${ExitDo}
            ${EndIf}
        ${Loop}
        StrCpy $R2 $R1 1
        ${If} $R1 == ""
        ${OrIf} $R2 == "\"
            ${Continue}
        ${EndIf}
        StrLen $R3 $R1
        StrCpy $R4 0 ; where $R1 leaves the folder: 1
        StrCpy $R5 0
        ${DoWhile} $R5 < $R3
            StrCpy $R2 $R1 2 $R5
            StrCpy $R6 $R1 1 $R5
            ${If} $R2 == ".."
            ${OrIf} $R6 == ":"
                StrCpy $R4 1
            ${EndIf}
            IntOp $R5 $R5 + 1
        ${Loop}
        ${If} $R4 = 1
            ${Continue}
        ${EndIf}
        StrCpy $R2 $R1 1 -1
        ${If} $R2 == "\"
            RMDir "$INSTDIR\$R1"
        ${Else}
            Delete "$INSTDIR\$R1"
        ${EndIf}
    ${Loop}
    FileClose $R0
    done:
FunctionEnd
!macroend
!insertmacro REMOVE_LISTED ""
!insertmacro REMOVE_LISTED "un."

Section "Morvath" SectionProgram
    SectionIn RO
    ; An older installer does not replace a newer Morvath.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ${VersionCompare} "${DISPLAY_VERSION}" $0 $1
        ${If} $1 == 2
            MessageBox MB_OK|MB_ICONSTOP "已安装更新的 Morvath $0，本安装程序是 ${DISPLAY_VERSION}，不会覆盖它。" /SD IDOK
            Abort
        ${EndIf}
    ${EndIf}
    Call CheckNotRunning

    ; Upgrade or repair: what the installed version put here goes first, so
    ; that nothing the new one no longer ships stays behind.
    Call RemoveListed
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
    ${If} $0 = 1
        Delete "$DESKTOP\Morvath.lnk"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"

    !include "${FILES}"
    SetOutPath "$INSTDIR"
    File "/oname=${MANIFEST_NAME}" "${MANIFEST}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Morvath.lnk" "$INSTDIR\Morvath.exe" "" "$INSTDIR\Morvath.exe" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Morvath"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Morvath.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "桌面快捷方式" SectionDesktop
    CreateShortcut "$DESKTOP\Morvath.lnk" "$INSTDIR\Morvath.exe" "" "$INSTDIR\Morvath.exe" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "${DESCRIPTION}"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "在桌面上放一个 Morvath 的快捷方式。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Exactly what the installer put in its scope: the listed files, the
; shortcuts and the entry; whatever else the user keeps in the folder stays.
Section "Uninstall"
    Call un.CheckNotRunning
    Call un.RemoveListed
    Delete "$INSTDIR\${MANIFEST_NAME}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Morvath.lnk"
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
    ${If} $0 = 1
        Delete "$DESKTOP\Morvath.lnk"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
