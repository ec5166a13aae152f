# The table of settings. Each default is a cache variable, fixed at build time; an environment variable of
# the same name replaces it at run time. The README describes them all.

set(rows "")
macro(ostrelin_setting name default description)
    set(OSTRELIN_${name} "${default}" CACHE STRING "${description}")
    string(APPEND rows "    {\"${name}\", R\"(${OSTRELIN_${name}})\"},\n")
endmacro()

ostrelin_setting(DOMAIN "localhost:8080" "Default domain of the service; it may carry a port")
ostrelin_setting(MEDIA_PORTS "1935,443,80,443" "The two RTMP ports and the two RTMPT ports")
ostrelin_setting(ACCESS_PASSWORD "guest" "Password that the media server asks of every client")
ostrelin_setting(FOLDER_SALT "keys for the local files" "Salt of the shared folder's download keys")
ostrelin_setting(CONVERTER_SERVERS "slides1.localhost:8080,slides2.localhost:8080,slides3.localhost:8080"
    "Hosts of the slides, for a file that names none")
ostrelin_setting(SUPPORT_URL "https://localhost:8443" "Where uncaught errors are reported")
ostrelin_setting(ERROR_REPORT_PASSWORD "errors" "Password of the uncaught-error report")
ostrelin_setting(FAILURE_REPORT_PASSWORD "fails" "Password of the media-server failure report")
ostrelin_setting(WEBSITE "http://www.localhost:8080" "The product's web site, named in the about view")
ostrelin_setting(VIDEO_DOMAIN "youtube.com" "Domain of the outside video service; it may carry a port")
ostrelin_setting(VIDEO_SHORT_HOST "youtu.be" "Host of the outside video service's short links")
ostrelin_setting(DEFAULT_VIDEO_ID "" "Video shown when the end page is a video link without an id")
ostrelin_setting(DEVICE "" "Replaces the operating system's description")
ostrelin_setting(DPI "" "Replaces the screen's density")
ostrelin_setting(TEST_MODE "0" "1 starts in the development room without a link")
ostrelin_setting(TEST_DOMAIN "localhost:8080" "Domain of the service in test mode")
ostrelin_setting(TEST_LINK "ostrelin:1,1" "Link that test mode starts from")
ostrelin_setting(TEST_EMAIL "tester@example.org" "E-mail that test mode fills in")
ostrelin_setting(TEST_FIRST_NAME "Tess" "First name that test mode fills in")
ostrelin_setting(TEST_LAST_NAME "Tester" "Last name that test mode fills in")

file(CONFIGURE OUTPUT SettingDefaults.inc CONTENT "${rows}" @ONLY)
