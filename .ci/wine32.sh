# A 32-bit Wine for engine32.exe, unpacked under build/ and never installed. It runs under qemu,
# because not every 64-bit kernel starts 32-bit programs.

wine32=build/wine32
wine32_command="$wine32/usr/lib/wine/wine-preloader $wine32/usr/lib/wine/wine"

# Fails, and says why, where the packages cannot be had. Apt works on lists of its own.
download_wine32() (
    refuse() { echo "$1" && exit 1; }
    rm -rf "$wine32" && mkdir -p "$wine32/apt/lists/partial" && cd "$wine32/apt" || exit

    # The machine's wineserver serves only its own version.
    version=$(dpkg-query --show --showformat '${Version}' wine64) || refuse "Wine is not Debian's."
    release=$(source /etc/os-release && echo "$VERSION_CODENAME")
    archive=$(apt-get indextargets --no-release-info --format '$(REPO_URI)' \
        "Release: $release" "Component: main" | head -n 1)
    [[ $archive ]] || refuse "Apt has no source for this release."

    echo "deb $archive $release main" >sources.list
    packages=("wine32:i386=$version" "libwine:i386=$version" libz-mingw-w64)
    # An older qemu takes most of a minute to start a program in Wine.
    if [[ $(qemu-i386 --version) =~ ^qemu-i386\ version\ [0-9]\. ]]; then
        echo "deb $archive $release-backports main" >>sources.list
        packages+=("qemu-user/$release-backports")
    fi

    apt=(apt-get -qq -o Dir::State="$PWD" -o Dir::Cache="$PWD" -o APT::Architectures=amd64,i386
        -o Dir::Etc::SourceList="$PWD/sources.list" -o Dir::Etc::SourceParts=-
        -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" update && "${apt[@]}" download "${packages[@]}" ||
        refuse "Apt could not download ${packages[*]}."
)

unpack_wine32() (
    cd "$wine32"
    for package in apt/*.deb; do dpkg -x "$package" .; done

    # What libwine's installation script would do.
    zlib=usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
    cp usr/i686-w64-mingw32/lib/zlib1.dll "$zlib"
    printf 'Wine builtin DLL\0' | dd of="$zlib" bs=1 seek=64 conv=notrunc status=none

    # Qemu would put Wine 10 at 4 MB, where the Windows program belongs, and Wine would then run the
    # program in a second process. So align Wine's first segment (the third header) to 8 MB.
    printf '\0\0\x80\0' | dd of=usr/lib/wine/wine bs=1 seek=144 conv=notrunc status=none

    # Wine starts every process through this file.
    qemu=$(PATH=$PWD/usr/bin:$PATH command -v qemu-i386)
    cat >usr/lib/wine/wine-preloader <<END
#!/bin/sh
export WINEPREFIX="$root/$wine32/prefix" WINEARCH=win32 WINELOADERNOEXEC=1
exec "$qemu" "\$@"
END
    chmod +x usr/lib/wine/wine-preloader
)

# The server decides whether a new folder is for 32 or 64 bits.
prepare_wine32() { WINEARCH=win32 prepare_wine "$wine32/prefix" $wine32_command; }
