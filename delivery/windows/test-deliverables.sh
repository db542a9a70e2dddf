#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the Windows deliverables as a user gets them, each under Wine in a fresh prefix:
#   test-deliverables.sh ZIP SETUP.EXE VERSION EXPECTED.EXE LETTERS.EXE SOURCE.ZIP
# the portable program out of its zip from an empty folder, then the installer: silent install, the installed
# program, silent uninstall, and nothing left; and that the source archive holds what the
# licence notice says it holds. EXPECTED.EXE is the helper that draws the window
# after Calculate (delivery/windows/wine-drive.py). LETTERS.EXE, the test tst_letters, checks on
# Wine's desktop that every letter of the window is drawn, once with the fonts Wine finds on the
# machine and once with Wine's own fonts (fonts-wine, which a usual install of wine brings) too.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zip=$(realpath "$1") setup=$2 version=$3 expected=$4 letters=$5 source_zip=$6
scratch=$(mktemp -d)
prefixes=()
cleanup() {
    local prefix
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver --kill >/dev/null 2>&1 || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
failed=0
check() { # check CONDITION-STATUS MESSAGE
    if [ "$1" = 0 ]; then echo "ok: $2"; else echo "FAILED: $2" >&2; failed=1; fi
}
fresh_prefix() {
    local prefix=$scratch/$1
    prefixes+=("$prefix")
    "$here/wine-run.sh" --prefix="$prefix" cmd /c exit 0
    echo "$prefix"
}
# Debian 12's Wine 8.0 looks for its own fonts in "<data dir>\../fonts\", a folder that cannot
# exist (WINEDEBUG=+file: L"usr\\share\\wine\\../fonts\\" not found), so it loads none of
# fonts-wine's. A prefix gets them as a Wine that finds its data folder's fonts has them: the
# TrueType fonts through the font path of Wine's own settings, and the bitmap fonts, of which Wine
# takes only those the registry names (such as "MS Sans Serif", sserife.fon), in C:\windows\Fonts.
wine_fonts=$(dpkg -L fonts-wine 2>/dev/null | sed -n 's|/tahoma\.ttf$||p' | head -n 1)
with_wine_fonts() { # with_wine_fonts PREFIX
    local fonts=$1/drive_c/windows/Fonts status
    [ -n "$wine_fonts" ] || return 1
    mkdir -p "$fonts" && ln -sf "$wine_fonts"/*.fon "$fonts/" &&
        wine_in "$1" reg add 'HKCU\Software\Wine\Fonts' /v Path /t REG_SZ \
            /d "$(printf 'Z:%s' "${wine_fonts//\//\\}")" /f >/dev/null 2>&1
    status=$?
    # The next program starts with a wineserver that reads the settings anew.
    WINEPREFIX=$1 wineserver --kill >/dev/null 2>&1
    WINEPREFIX=$1 wineserver --wait >/dev/null 2>&1
    return "$status"
}
wine_in() { # wine_in PREFIX PROGRAM [ARGUMENTS...]
    local prefix=$1
    shift
    "$here/wine-run.sh" --prefix="$prefix" "$@"
}
drive() { # drive PREFIX PROGRAM: Return draws 193 g, Alt+F4 ends it with 0
    # The prefix's Wine session, once it has a desktop window, keeps the display it started
    # with: a new one starts on the test's display.
    WINEPREFIX=$1 wineserver --kill >/dev/null 2>&1
    WINEPREFIX=$1 wineserver --wait >/dev/null 2>&1
    dbus-run-session -- python3 "$here/wine-drive.py" --prefix "$1" --expected "$expected" \
        --artifacts "$scratch/pictures" "$2"
}

# The zip: the program and its licences.
licences="LICENSE.txt QT-NOTICE.txt LGPL-3.0.txt GPL-3.0.txt THIRD-PARTY-NOTICES.txt
    debian-copyright.txt"
(cd "$scratch" && cmake -E tar xf "$zip")
exe=$(find "$scratch" -name Mirtal2.exe)
if [ -z "$exe" ]; then
    echo "FAILED: the zip holds no Mirtal2.exe" >&2
    exit 1
fi
for file in $licences; do
    [ -s "$(dirname "$exe")/licenses/$file" ]
    check $? "the zip holds licenses/$file"
done

# The notice names only files that exist: the licence files beside it, and the source archive
# beside the program's files, which holds the program's source, its build script and the Qt
# source package, and whose build script takes the Qt source from it.
notice=$(dirname "$exe")/licenses/QT-NOTICE.txt
for file in $(grep -o -E '[A-Za-z0-9_.-]+\.(txt|zip|exe)' "$notice" | sort -u); do
    case $file in
    Mirtal2.exe) found=$exe ;;
    *.txt) found=$(dirname "$exe")/licenses/$file ;;
    *) found=$(dirname "$source_zip")/$file ;;
    esac
    [ -e "$found" ]
    check $? "QT-NOTICE.txt names $file, which exists"
done
grep -q -F "$(basename "$source_zip")" "$notice"
check $? "QT-NOTICE.txt names the source archive $(basename "$source_zip")"
sources=$(cmake -E tar tf "$source_zip")
source_top=$(basename "$source_zip" .zip)
for file in README.md LICENSE CMakeLists.txt delivery/windows/build.sh Mirtal2_ver212.cpp \
    "qt-source/qt6-base_*.dsc" "qt-source/qt6-base_*.orig.tar.xz" "qt-source/qt6-base_*.debian.tar.xz"; do
    grep -q -x "$source_top/${file//\*/.*}" <<<"$sources"
    check $? "the source archive holds $file"
done
for path in $(grep -o -E '(delivery|qt-source)/[A-Za-z0-9./_-]*[A-Za-z0-9]' "$notice" | sort -u); do
    grep -q "^$source_top/$path" <<<"$sources"
    check $? "QT-NOTICE.txt names $path, which the source archive holds"
done
dsc_version=$(sed -n "s|^$source_top/qt-source/qt6-base_\\(.*\\)\\.dsc\$|\\1|p" <<<"$sources")
[ -n "$dsc_version" ] && grep -q -F "version $dsc_version " "$notice"
check $? "QT-NOTICE.txt names the Debian version of the Qt source in the archive (${dsc_version:-none})"

# The executable itself: Windows' DLLs only, version information and manifest.
portable=$(fresh_prefix portable)
system32=$portable/drive_c/windows/system32
foreign=()
for dll in $(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case ${dll,,} in api-ms-win-* | ext-ms-win-*) continue ;; esac
    [ -n "$(find "$system32" -maxdepth 1 -iname "$dll")" ] || foreign+=("$dll")
done
check "${#foreign[@]}" "Mirtal2.exe imports only Windows' own DLLs ${foreign[*]:+(not: ${foreign[*]})}"

details=$("$here/pe-resources.py" version "$exe")
major_minor=${version%%.*}.${version#*.}
for line in "FixedFileVersion=$major_minor.0.0" "FixedProductVersion=$major_minor.0.0" \
    "FileVersion=$version" "ProductVersion=$version" "ProductName=Mirtal2" \
    "OriginalFilename=Mirtal2.exe"; do
    grep -qxF "$line" <<<"$details"
    check $? "version information: $line"
done
for key in FileDescription LegalCopyright CompanyName; do
    grep -q "^$key=." <<<"$details"
    check $? "version information: $key given"
done
setup_details=$("$here/pe-resources.py" version "$setup")
for line in "OriginalFilename=$(basename "$setup")" "ProductVersion=$version" "ProductName=Mirtal2"; do
    grep -qxF "$line" <<<"$setup_details"
    check $? "the installer's version information: $line"
done
manifest=$("$here/pe-resources.py" manifest "$exe")
grep -q '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' <<<"$manifest"
check $? "the manifest names Windows 10 and 11"
grep -q '>PerMonitorV2<' <<<"$manifest"
check $? "the manifest sets the DPI awareness Qt sets"

# Every letter drawn on Wine's desktop, by the font engine the program uses on Windows as
# shipped: Qt 6.8's DirectWrite. (Qt's GDI engine, fontengine=gdi, loses the thin "I" and "!" of
# Liberation Sans at 11 px under Wine, whose GetGlyphOutline puts their black box a pixel left of
# where ExtTextOut draws them: tools/glyph-ink.c shows it without Qt.) Wine's own fonts bring an
# "MS Sans Serif" without Cyrillic and the menus' Tahoma; the log names the designed families the
# program finds and the faces it draws with, which shows whether they were loaded.
letters_check() { # letters_check NAME: the letters in the prefix NAME, which is set up already
    local log=$scratch/$1.log status
    dbus-run-session -- python3 "$here/wine-drive.py" --prefix "$scratch/$1" \
        --run "$letters" >"$log" 2>&1
    status=$?
    grep -a -E "^(FAIL|Totals)| faces: |lacks|no ink| wide |neither" "$log"
    return "$status"
}
fresh_prefix letters >/dev/null
letters_check letters
check $? "every letter of every text drawn in its face under Wine"
# Wine 8.0 (Debian 12's) loads none of its own fonts (above), so its prefixes lack MS Sans Serif;
# a later Wine (Debian 13's 10.0) finds them in its data folder itself.
if wine --version 2>/dev/null | grep -q '^wine-8\.0'; then
    grep -a -q "designed faces: MS Sans Serif: absent" "$scratch/letters.log"
    check $? "without Wine's own fonts, as Wine 8.0 has it, the program finds no MS Sans Serif"
else
    grep -a -q -E "designed faces: MS Sans Serif: (lacks|draws)" "$scratch/letters.log"
    check $? "$(wine --version 2>/dev/null) loads its own fonts, and the program finds their MS Sans Serif"
fi
prefix=$(fresh_prefix letters-wine-fonts)
with_wine_fonts "$prefix"
check $? "Wine's own fonts set up in a prefix${wine_fonts:+ (from $wine_fonts)}"
letters_check letters-wine-fonts
check $? "every letter of every text drawn in its face under Wine with Wine's own fonts"
grep -a -q -E "designed faces: MS Sans Serif: (lacks|draws)" "$scratch/letters-wine-fonts.log" &&
    grep -a -q -E "everyLetterDrawn.* faces: .*Tahoma" "$scratch/letters-wine-fonts.log"
check $? "with Wine's own fonts the program finds their MS Sans Serif and draws the menus in Tahoma"

# The portable program, alone in an empty folder.
folder=$scratch/portable-folder
mkdir -p "$folder"
cp "$exe" "$folder/"
drive "$portable" "$folder/Mirtal2.exe"
check $? "the portable Mirtal2.exe from an empty folder: Return draws 193 g"

# The installer, in a prefix with Wine's own fonts.
installed=$(fresh_prefix installed)
with_wine_fonts "$installed"
check $? "Wine's own fonts set up in the installer's prefix"
program_files=$installed/drive_c/Program\ Files/Mirtal2
shortcut=$installed/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Mirtal2.lnk
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirtal2'
start=$(date +%s)
wine_in "$installed" "$setup" /S
check $? "silent install ran ($(($(date +%s) - start)) s)"
for file in Mirtal2.exe Uninstall.exe $(printf 'licenses/%s ' $licences); do
    [ -f "$program_files/$file" ]
    check $? "installed: Program Files\\Mirtal2\\${file//\//\\}"
done
[ -f "$shortcut" ]
check $? "installed: the Start-menu shortcut"
entry=$(wine_in "$installed" reg query "$key" /reg:64 2>/dev/null | tr -d '\r')
for value in "DisplayName REG_SZ Mirtal2 $version" "DisplayVersion REG_SZ $version" \
    "Publisher REG_SZ The Mirtal2 developers" \
    "DisplayIcon REG_SZ C:\\Program Files\\Mirtal2\\Mirtal2.exe,0" "URLInfoAbout REG_SZ http" \
    "EstimatedSize REG_DWORD 0x" "UninstallString REG_SZ"; do
    awk '{$1 = $1; print}' <<<"$entry" | grep -qF "$value"
    check $? "Apps & features entry: $value"
done
drive "$installed" "$program_files/Mirtal2.exe"
check $? "the installed Mirtal2.exe: Return draws 193 g"

# The uninstaller copies itself to the temporary folder and goes on from there: it is done
# when the folder it removes is gone and no process of the prefix runs.
start=$(date +%s)
wine_in "$installed" "$program_files/Uninstall.exe" /S
status=$?
for _ in $(seq 120); do
    [ -e "$program_files" ] || break
    sleep 0.5
done
check "$status" "silent uninstall ran ($(($(date +%s) - start)) s)"
[ ! -e "$program_files" ]
check $? "uninstalled: no Program Files\\Mirtal2"
[ ! -e "$shortcut" ]
check $? "uninstalled: no Start-menu shortcut"
wine_in "$installed" regedit /E "$(printf 'Z:%s' "${scratch//\//\\}")\\registry.reg"
left=$(iconv -f UTF-16LE -t UTF-8 "$scratch/registry.reg" | grep -i -c mirtal2 || true)
check "$left" "uninstalled: no registry key or value names Mirtal2 ($left left)"
left_files=$(find "$installed/drive_c" -iname '*mirtal2*' | wc -l)
check "$left_files" "uninstalled: no file named Mirtal2 in drive C: ($left_files left)"
temp_left() { find "$installed/drive_c" -ipath '*temp*' -iname '~nsu*.tmp' | wc -l; }
for _ in $(seq 40); do
    [ "$(temp_left)" = 0 ] && break
    sleep 0.5
done
left_files=$(temp_left)
check "$left_files" "uninstalled: the uninstaller's folder in %TEMP% is gone ($left_files left)"

# A custom folder whose parents the installer makes: the uninstaller removes them again.
custom='C:\Мои программы\Счётные\Mirtal2'
custom_unix=$installed/drive_c/Мои\ программы
# NSIS takes /D= only unquoted, and Wine quotes an argument with spaces: cmd passes it as typed.
wine_in "$installed" cmd /c "$(printf 'Z:%s' "${setup//\//\\}") /S /D=$custom"
check $? "silent install into $custom ran"
[ -f "$custom_unix/Счётные/Mirtal2/Mirtal2.exe" ]
check $? "installed: $custom\\Mirtal2.exe"
wine_in "$installed" "$custom_unix/Счётные/Mirtal2/Uninstall.exe" /S
for _ in $(seq 120); do
    [ -e "$custom_unix" ] || break
    sleep 0.5
done
[ ! -e "$custom_unix" ]
check $? "uninstalled: no C:\\Мои программы, which the installer made"

exit "$failed"
