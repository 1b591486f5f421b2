# The Debian (or Ubuntu) release the build is for, read from /etc/os-release of the building
# machine: a package made on one release is for that release. It sets
#   HR_RELEASE_SUFFIX   appended to the package revision: "~deb13", "~deb12", "~ubuntu24.04"
#                       (empty on other systems, and on Debian testing or unstable)
#   HR_RELEASE_CODENAME the distribution of the Debian changelog entry ("unstable" where unknown)
#   HR_QT_SVG_PLUGINS   whether Qt's SVG image and icon plugins are a package of their own,
#                       qt6-svg-plugins (Debian 13 and testing), not part of libqt6svg6
#   HR_APPSTREAM_1      whether the release's AppStream is 1.0 or later (Debian 13, Ubuntu 24.04):
#                       the metainfo names its developer the way that release's validator asks
set(os_release_id "")
set(os_release_version "")
set(HR_RELEASE_CODENAME unstable)
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
    foreach(line IN LISTS os_release)
        string(REGEX REPLACE "^([A-Z_]+)=\"?([^\"]*)\"?$" "\\1;\\2" pair "${line}")
        list(GET pair 0 key)
        list(LENGTH pair n)
        if(n LESS 2)
            continue()
        endif()
        list(GET pair 1 value)
        if(key STREQUAL "ID")
            set(os_release_id "${value}")
        elseif(key STREQUAL "VERSION_ID")
            set(os_release_version "${value}")
        elseif(key STREQUAL "VERSION_CODENAME" AND NOT value STREQUAL "")
            set(HR_RELEASE_CODENAME "${value}")
        endif()
    endforeach()
endif()

set(HR_RELEASE_SUFFIX "")
set(HR_APPSTREAM_1 ON)
# From Debian 13 on (and on testing, which names no version) Qt's SVG plugins are a package of
# their own.
set(HR_QT_SVG_PLUGINS OFF)
if(os_release_id STREQUAL "debian" AND
   (os_release_version STREQUAL "" OR NOT os_release_version VERSION_LESS 13))
    set(HR_QT_SVG_PLUGINS ON)
endif()
if(os_release_id STREQUAL "debian" AND NOT os_release_version STREQUAL "")
    set(HR_RELEASE_SUFFIX "~deb${os_release_version}")
    if(os_release_version VERSION_LESS 13)
        set(HR_APPSTREAM_1 OFF)
    endif()
elseif(os_release_id STREQUAL "ubuntu" AND NOT os_release_version STREQUAL "")
    set(HR_RELEASE_SUFFIX "~ubuntu${os_release_version}")
    if(os_release_version VERSION_LESS 24.04)
        set(HR_APPSTREAM_1 OFF)
    endif()
endif()
if(NOT os_release_id MATCHES "^(debian|ubuntu)$")
    set(HR_RELEASE_CODENAME unstable)
endif()
message(STATUS "Packaging for ${os_release_id} ${os_release_version}: revision suffix \"${HR_RELEASE_SUFFIX}\"")
