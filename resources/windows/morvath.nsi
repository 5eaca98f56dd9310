; The Windows installer. It starts as the user who runs it and asks for no
; rights: by default it installs for that user alone, into
; %LOCALAPPDATA%\Programs\Morvath, their own Start menu and an uninstall
; entry under HKCU. Installing for everyone on the computer (Program Files,
; the common Start menu, HKLM) needs administrator rights: choosing it on the
; scope page starts the installer again elevated, Windows asking for the
; rights, and the elevated copy carries on from the components page.
; Silently: /S, with /CurrentUser (the default) or /AllUsers (from an
; elevated prompt; without the rights it stops with status 5), and
; /DesktopShortcut for a shortcut on the desktop.
;
; Run again over an install, it says at the start what is installed and
; repairs or upgrades it in place, in the same scope and folder and with the
; same desktop shortcut; it refuses to go back to an older version, and to
; replace or remove a running Morvath. Versions are compared in full
; (major.minor.patch), never as the shown "1.00".
;
; makensis gets VERSION (major.minor.patch), DISPLAY_VERSION (as the
; program's texts show it), PUBLISHER, DESCRIPTION (the program's
; FileDescription), SUMMARY (what Morvath is, a sentence), HOME_PAGE, ICON,
; SIDE_IMAGE_DIR (the side pictures, side-96.bmp, side-144.bmp and
; side-192.bmp), OUTFILE, FILES (the commands that install the program
; folder) and MANIFEST (the folder's files and folders, which the
; uninstaller and the next upgrade remove), both made by nsis_lists.cmake.
;
; A 64-bit installer for a 64-bit program: 32-bit Windows cannot start
; either, and a Wine without 32-bit support runs it too.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; The files' times are not stored: they are those of the build folder, and
; the same program must make the same installer wherever and whenever it is
; built. The installed files take the time they are installed.
SetDateSave off

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvath"
!define MANIFEST_NAME "uninstall.files"
; The exit status when the rights for everyone are missing: ERROR_ACCESS_DENIED.
!define NO_RIGHTS_STATUS 5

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

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
!include "nsDialogs.nsh"
!include "WinMessages.nsh"

Var Scope           ; CurrentUser or AllUsers
Var ScopeText       ; how the texts name it
Var Privileged      ; 1 when this process may install for everyone
Var Relaunched      ; 1 in the elevated copy that the scope page started
Var Installed       ; the version installed in the scope (major.minor.patch), or ""
Var InstalledShown  ; the same as its texts show it
Var WelcomeText
Var ScopePage.CurrentUser
Var ScopePage.AllUsers
Var ScopePage.Rights

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Our own picture, drawn for 96, 144 and 192 DPI and shown without scaling.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_IMAGE_DIR}\side-96.bmp"
!define MUI_WELCOMEFINISHPAGE_BITMAP_STRETCH NoStretchNoCropNoAlign
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "确定要退出 Morvath 安装程序吗？"
!define MUI_UNABORTWARNING
!define MUI_UNABORTWARNING_TEXT "确定要退出 Morvath 卸载程序吗？"

!define MUI_PAGE_CUSTOMFUNCTION_PRE WelcomePre
!define MUI_WELCOMEPAGE_TITLE "安装 Morvath ${DISPLAY_VERSION}"
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
Page custom ScopePage ScopePageLeave
!define MUI_PAGE_HEADER_TEXT "选择安装的内容"
!define MUI_PAGE_HEADER_SUBTEXT "Morvath 总会装好；桌面快捷方式可以不要。"
!define MUI_COMPONENTSPAGE_TEXT_TOP "勾选要安装的内容，再点“下一步”。"
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "安装的内容："
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!define MUI_PAGE_HEADER_TEXT "选择安装位置"
!define MUI_PAGE_HEADER_SUBTEXT "选择 Morvath 的安装文件夹。"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Morvath 将装到下面的文件夹。要装到别处，点“浏览”另选一个文件夹，再点“安装”。"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "安装文件夹"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "正在安装"
!define MUI_PAGE_HEADER_SUBTEXT "正在安装 Morvath，请稍候。"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "安装完成"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Morvath 已经装好。"
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "安装没有完成"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Morvath 没有装好，本机上的内容没有改动。"
!define MUI_FINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SideImageForDpi
!define MUI_FINISHPAGE_TITLE "Morvath 已经装好"
!define MUI_FINISHPAGE_TEXT "开始菜单里有 Morvath。点“完成”关闭安装程序。"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Morvath.exe"
!define MUI_FINISHPAGE_RUN_TEXT "运行 Morvath"
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "卸载 Morvath"
!define MUI_PAGE_HEADER_SUBTEXT "从本机卸载 Morvath。"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "将从下面的文件夹卸载 Morvath，连同它的快捷方式。你自己放进这个文件夹的文件会留下。点“卸载”开始。"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "卸载的文件夹："
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_TEXT "正在卸载"
!define MUI_PAGE_HEADER_SUBTEXT "正在卸载 Morvath，请稍候。"
!define /redef MUI_INSTFILESPAGE_FINISHHEADER_TEXT "卸载完成"
!define /redef MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Morvath 已经从本机卸载。"
!define /redef MUI_INSTFILESPAGE_ABORTHEADER_TEXT "卸载没有完成"
!define /redef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Morvath 没有卸载。"
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Morvath" SectionProgram
    SectionIn RO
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
    ; The list of what was installed, out of the user's sight.
    File "/oname=${MANIFEST_NAME}" "${MANIFEST}"
    SetFileAttributes "$INSTDIR\${MANIFEST_NAME}" HIDDEN
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Morvath.lnk" "$INSTDIR\Morvath.exe" "" "$INSTDIR\Morvath.exe" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Morvath"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
    ; The version compared by the next installer, in full.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Version" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Morvath.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$Scope'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$Scope /S'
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

; A repair or upgrade keeps the desktop shortcut as it was.
Function KeepDesktopShortcut
    ${If} $Installed != ""
        ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
        ${If} $0 = 1
            SectionSetFlags ${SectionDesktop} ${SF_SELECTED}
        ${Else}
            SectionSetFlags ${SectionDesktop} 0
        ${EndIf}
    ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "${DESCRIPTION}"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "在桌面上放一个 Morvath 的快捷方式。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; The scope and what the installer finds installed in it: the folder, the
; version and the desktop shortcut of an earlier install.
!macro USE_SCOPE PREFIX
Function ${PREFIX}UseScope
    ${If} $Scope == AllUsers
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\Morvath"
        StrCpy $ScopeText "为本机所有用户"
    ${Else}
        SetShellVarContext current
        GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; the user's Programs
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
        ${EndIf}
        StrCpy $INSTDIR "$INSTDIR\Morvath"
        StrCpy $ScopeText "只为当前用户"
    ${EndIf}
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
    ReadRegStr $InstalledShown SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $Installed SHCTX "${UNINSTALL_KEY}" "Version"
    ; Installs made before the full version was written showed 1.00 for 1.0.0,
    ; which VersionCompare reads as the same.
    ${If} $Installed == ""
        StrCpy $Installed $InstalledShown
    ${EndIf}
FunctionEnd
!macroend
!insertmacro USE_SCOPE ""
!insertmacro USE_SCOPE "un."

; Whether this process may write for everyone: an administrator's token, and
; not the limited one that Windows gives an administrator until elevated.
!macro CHECK_RIGHTS PREFIX
Function ${PREFIX}CheckRights
    StrCpy $Privileged 0
    UserInfo::GetAccountType
    Pop $0
    System::Call 'advapi32::OpenProcessToken(p -1, i 8, *p .r1) i .r2'
    StrCpy $3 0
    ${If} $2 <> 0
        System::Call 'advapi32::GetTokenInformation(p r1, i 18, *i .r3, i 4, *i .r4)' ; TokenElevationType
        System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    ${If} $0 == "Admin"
    ${AndIf} $3 <> 3 ; TokenElevationTypeLimited
        StrCpy $Privileged 1
    ${EndIf}
FunctionEnd
!macroend
!insertmacro CHECK_RIGHTS ""
!insertmacro CHECK_RIGHTS "un."

; For a silent run without the rights: a line on the console or wherever the
; caller sends the error output, and the exit status.
!macro REPORT_NO_RIGHTS PREFIX WHAT
Function ${PREFIX}ReportNoRights
    StrCpy $0 "Morvath: ${WHAT}需要管理员权限。请在以管理员身份运行的命令提示符里运行，或者改用 /CurrentUser。$\r$\n"
    System::Call 'kernel32::GetStdHandle(i -12) p .r1'
    ${If} $1 P<> 0
    ${AndIf} $1 P<> -1 ; sent to a file or a pipe: in UTF-8
        System::Alloc ${NSIS_MAX_STRLEN}
        Pop $4
        System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p r4, i ${NSIS_MAX_STRLEN}, p 0, p 0) i .r5'
        IntOp $5 $5 - 1 ; without the terminating zero
        System::Call 'kernel32::WriteFile(p r1, p r4, i r5, *i .r6, p 0)'
        System::Free $4
    ${Else}
        System::Call 'kernel32::AttachConsole(i -1) i .r2'
        ${If} $2 <> 0
            System::Call 'kernel32::CreateFileW(w "CONOUT$$", i 0x40000000, i 2, p 0, i 3, i 0, p 0) p .r1'
            StrLen $3 $0
            System::Call 'kernel32::WriteConsoleW(p r1, w r0, i r3, *i, p 0)'
            System::Call 'kernel32::CloseHandle(p r1)'
        ${EndIf}
    ${EndIf}
    SetErrorLevel ${NO_RIGHTS_STATUS}
    Quit
FunctionEnd
!macroend
!insertmacro REPORT_NO_RIGHTS "" "为本机所有用户安装 (/AllUsers) "
!insertmacro REPORT_NO_RIGHTS "un." "卸载为本机所有用户安装的 Morvath "

Function .onInit
    SetRegView 64
    Call CheckRights
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/Relaunched" $0
    ${IfNot} ${Errors}
        StrCpy $Relaunched 1
    ${EndIf}
    ; The scope: the command line's; else that of an earlier install (the
    ; user's own first); else the current user.
    StrCpy $Scope CurrentUser
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == ""
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $0 != ""
            StrCpy $Scope AllUsers
        ${EndIf}
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $0
    ${IfNot} ${Errors}
        StrCpy $Scope AllUsers
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $0
    ${IfNot} ${Errors}
        StrCpy $Scope CurrentUser
    ${EndIf}
    ${If} $Scope == AllUsers
    ${AndIf} $Privileged != 1
        ${If} ${Silent}
            Call ReportNoRights
        ${ElseIf} $Relaunched == 1 ; Windows did not give the rights after all
            MessageBox MB_OK|MB_ICONSTOP "没有取得管理员权限，不能为本机所有用户安装。可以改为只为当前用户安装。"
            SetErrorLevel ${NO_RIGHTS_STATUS}
            Quit
        ${EndIf}
    ${EndIf}
    Call UseScope
    Call KeepDesktopShortcut
    ClearErrors
    ${GetOptions} $R0 "/DesktopShortcut" $0
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionDesktop} ${SF_SELECTED}
    ${EndIf}

    ; An older installer does not replace a newer Morvath.
    ${If} $Installed != ""
        ${VersionCompare} "${VERSION}" $Installed $0
        ${If} $0 == 2
            MessageBox MB_OK|MB_ICONSTOP "已安装更新的 Morvath $InstalledShown（$ScopeText），本安装程序是 ${DISPLAY_VERSION}，不会覆盖它。" /SD IDOK
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${EndIf}

    StrCpy $WelcomeText "${SUMMARY}$\r$\n$\r$\n"
    ${If} $Installed == ""
        StrCpy $WelcomeText "$WelcomeText点“下一步”选择为谁安装。"
    ${Else}
        ${VersionCompare} "${VERSION}" $Installed $0
        ${If} $0 == 0
            StrCpy $WelcomeText "$WelcomeText已安装 Morvath $InstalledShown（$ScopeText），在 $INSTDIR。点“下一步”修复它，你选的内容保持不变。"
        ${Else}
            StrCpy $WelcomeText "$WelcomeText已安装 Morvath $InstalledShown（$ScopeText），在 $INSTDIR。点“下一步”把它升级到 ${DISPLAY_VERSION}，你选的内容保持不变。"
        ${EndIf}
    ${EndIf}
FunctionEnd

; The side picture drawn for the screen's DPI; MUI shows it as it is.
Function SideImageForDpi
    System::Call 'user32::GetDC(p 0) p .r0'
    System::Call 'gdi32::GetDeviceCaps(p r0, i 88) i .r1' ; LOGPIXELSX
    System::Call 'user32::ReleaseDC(p 0, p r0)'
    InitPluginsDir
    ${If} $1 >= 192
        File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${SIDE_IMAGE_DIR}\side-192.bmp"
    ${ElseIf} $1 >= 144
        File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${SIDE_IMAGE_DIR}\side-144.bmp"
    ${EndIf}
FunctionEnd

Function WelcomePre
    ; The elevated copy carries on where the first one left off.
    ${If} $Relaunched == 1
        Abort
    ${EndIf}
    Call SideImageForDpi
FunctionEnd

; Whom to install for. Skipped over an earlier install, whose scope stays,
; and in the elevated copy, whose scope was chosen here.
Function ScopePage
    ${If} $Relaunched == 1
        Abort
    ${EndIf}
    ${If} $Installed != ""
        Call ElevateIfNeeded
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "选择为谁安装" "Morvath 可以只为你安装，也可以为这台电脑的所有用户安装。"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 20u "只为你安装时，不需要管理员权限。"
    Pop $0
    ${NSD_CreateRadioButton} 10u 28u -10u 12u "只为我安装（推荐）(&M)"
    Pop $ScopePage.CurrentUser
    ${NSD_CreateRadioButton} 10u 48u -10u 12u "为本机所有用户安装(&A)"
    Pop $ScopePage.AllUsers
    ${NSD_CreateLabel} 24u 64u -24u 30u ""
    Pop $ScopePage.Rights
    ${NSD_OnClick} $ScopePage.CurrentUser ScopeChanged
    ${NSD_OnClick} $ScopePage.AllUsers ScopeChanged
    ${If} $Scope == AllUsers
        ${NSD_Check} $ScopePage.AllUsers
    ${Else}
        ${NSD_Check} $ScopePage.CurrentUser
    ${EndIf}
    Call ScopeChanged
    nsDialogs::Show
FunctionEnd

; Everyone without the rights: say so, and put Windows' shield on the button
; that will ask for them.
Function ScopeChanged
    Pop $0 ; the clicked control, when called for a click
    ${NSD_GetState} $ScopePage.AllUsers $0
    GetDlgItem $1 $HWNDPARENT 1 ; the "next" button
    ${If} $0 == ${BST_CHECKED}
    ${AndIf} $Privileged != 1
        ${NSD_SetText} $ScopePage.Rights "装到 Program Files，需要管理员权限：点“下一步”后，Windows 会请你允许。"
        SendMessage $1 ${BCM_SETSHIELD} 0 1
    ${ElseIf} $0 == ${BST_CHECKED}
        ${NSD_SetText} $ScopePage.Rights "装到 Program Files，这台电脑的每个用户都能在开始菜单里找到它。"
        SendMessage $1 ${BCM_SETSHIELD} 0 0
    ${Else}
        ${NSD_SetText} $ScopePage.Rights ""
        SendMessage $1 ${BCM_SETSHIELD} 0 0
    ${EndIf}
FunctionEnd

Function ScopePageLeave
    ${NSD_GetState} $ScopePage.AllUsers $0
    ${If} $0 == ${BST_CHECKED}
        StrCpy $Scope AllUsers
    ${Else}
        StrCpy $Scope CurrentUser
    ${EndIf}
    Call ElevateIfNeeded
    Call UseScope
    Call KeepDesktopShortcut
FunctionEnd

; Everyone, without the rights: the installer starts again elevated, Windows
; asking for them, and this one ends; if the user says no, the page stays.
Function ElevateIfNeeded
    ${If} $Scope != AllUsers
    ${OrIf} $Privileged == 1
        Return
    ${EndIf}
    ClearErrors
    ExecShell "runas" "$EXEPATH" "/AllUsers /Relaunched"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "没有取得管理员权限，不能为本机所有用户安装。可以改为只为当前用户安装。"
        Abort
    ${EndIf}
    Quit
FunctionEnd

; An upgrade or repair goes where the installed version is.
Function SkipFolderOnUpgrade
    ${If} $Installed != ""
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
    Delete "$INSTDIR\${MANIFEST_NAME}"
    done:
FunctionEnd
!macroend
!insertmacro REMOVE_LISTED ""
!insertmacro REMOVE_LISTED "un."


Function un.onInit
    SetRegView 64
    Call un.CheckRights
    ; The scope of the install the uninstaller stands in; the entry also
    ; tells it on the command line.
    StrCpy $Scope CurrentUser
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $Scope AllUsers
    ${EndIf}
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/AllUsers" $0
    ${IfNot} ${Errors}
        StrCpy $Scope AllUsers
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $0
    ${IfNot} ${Errors}
        StrCpy $Scope CurrentUser
    ${EndIf}
    ${If} $Scope == AllUsers
    ${AndIf} $Privileged != 1
        ${If} ${Silent}
            Call un.ReportNoRights
        ${EndIf}
        ; Windows asks for the rights, and the elevated uninstaller does the rest.
        ClearErrors
        ExecShell "runas" "$INSTDIR\uninstall.exe" "/AllUsers"
        ${If} ${Errors}
            MessageBox MB_OK|MB_ICONSTOP "没有取得管理员权限，不能卸载为本机所有用户安装的 Morvath。"
            SetErrorLevel ${NO_RIGHTS_STATUS}
        ${EndIf}
        Quit
    ${EndIf}
    StrCpy $R9 $INSTDIR ; the uninstaller's own folder
    Call un.UseScope
    StrCpy $INSTDIR $R9
FunctionEnd

; Exactly what the installer put in its scope: the listed files, the
; shortcuts and the entry; whatever else the user keeps in the folder stays.
Section "Uninstall"
    Call un.CheckNotRunning
    Call un.RemoveListed
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Morvath.lnk"
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
    ${If} $0 = 1
        Delete "$DESKTOP\Morvath.lnk"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
