"""What Windows sees of a program before it runs it: the DLLs it imports
(only those every Windows has: the C and C++ runtimes and Qt are linked
in), its version information (what Explorer's Properties show), its
manifest and, for the window, its icon. Reads the .exe with python3-pefile.

    check_windows_exe.py EXE VERSION PRODUCT_NAME [--icon]
"""

import sys

import pefile

# DLLs that come with every 64-bit Windows 10 and 11.
WINDOWS_DLLS = {
    "ADVAPI32.DLL", "AUTHZ.DLL", "COMDLG32.DLL", "D3D11.DLL", "D3D9.DLL", "DWMAPI.DLL", "DWRITE.DLL",
    "DXGI.DLL", "GDI32.DLL", "IMM32.DLL", "KERNEL32.DLL", "MPR.DLL", "MSVCRT.DLL", "NETAPI32.DLL",
    "OLE32.DLL", "OLEAUT32.DLL", "SETUPAPI.DLL", "SHCORE.DLL", "SHELL32.DLL", "SHLWAPI.DLL", "USER32.DLL",
    "USERENV.DLL", "UXTHEME.DLL", "VERSION.DLL", "WINMM.DLL", "WS2_32.DLL", "WTSAPI32.DLL",
    # API sets: names with no file behind them, which the loader of Windows 8
    # and later maps to its own DLLs (Qt waits on addresses and asks
    # Windows' runtime for the colour scheme through these).
    "API-MS-WIN-CORE-SYNCH-L1-2-0.DLL", "API-MS-WIN-CORE-WINRT-L1-1-0.DLL",
    "API-MS-WIN-CORE-WINRT-STRING-L1-1-0.DLL",
}

path, version, product = sys.argv[1:4]
wants_icon = "--icon" in sys.argv[4:]
failures = []


def check(name, condition, detail=""):
    print(("ok: " if condition else "FAILED: ") + name + ("" if condition else " -- " + detail))
    if not condition:
        failures.append(name)


exe = pefile.PE(path)
imports = sorted({entry.dll.decode().upper() for entry in exe.DIRECTORY_ENTRY_IMPORT})
print("imports:", " ".join(imports))
foreign = [dll for dll in imports if dll not in WINDOWS_DLLS]
check("imports only Windows' own DLLs", not foreign, "also needs " + ", ".join(foreign))

strings = {}
for info in getattr(exe, "FileInfo", []):
    for entry in info:
        for table in getattr(entry, "StringTable", []):
            strings.update({key.decode(): value.decode() for key, value in table.entries.items()})
print("version strings:", strings)
for key in ("FileVersion", "ProductVersion"):
    check(key + " reads " + version, strings.get(key) == version, repr(strings.get(key)))
check("ProductName reads " + product, strings.get("ProductName") == product, repr(strings.get("ProductName")))
check("FileDescription is set", bool(strings.get("FileDescription")))
check("OriginalFilename is the file's", strings.get("OriginalFilename", "").lower() == path.rsplit("/", 1)[-1].lower(),
      repr(strings.get("OriginalFilename")))

fixed = exe.VS_FIXEDFILEINFO[0]
numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
major, minor, date = version.split(".")
expected = (int(major), int(minor), int(date[:4]), int(date[4:]))
check("the file version's numbers are " + ".".join(map(str, expected)), numbers == expected, repr(numbers))


def resources(type_id):
    for kind in exe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == type_id:
            for name in kind.directory.entries:
                for language in name.directory.entries:
                    yield exe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)


manifests = list(resources(pefile.RESOURCE_TYPE["RT_MANIFEST"]))
check("one manifest", len(manifests) == 1, str(len(manifests)))
manifest = manifests[0].decode() if manifests else ""
check("the manifest asks for per-monitor DPI awareness", "PerMonitorV2" in manifest)
check("the manifest asks for no elevation", 'level="asInvoker"' in manifest)
if wants_icon:
    check("an icon group", any(True for _ in resources(pefile.RESOURCE_TYPE["RT_GROUP_ICON"])))

sys.exit(1 if failures else 0)
