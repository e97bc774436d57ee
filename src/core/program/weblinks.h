#pragma once

#include <QString>

namespace qor {

// The project's web site: scheme and host, no trailing slash.
inline constexpr char ProjectSiteAddress[] = "https://qorvideotools.org";

// The help and version pages, each the site's address followed by its path.
namespace WebPages {
inline constexpr char RemoveNoise[] = "/r/kpd/removenoise.php";
inline constexpr char RemoverRuido[] = "/r/kpd/removerruido.php";
inline constexpr char Watermark[] = "/r/kpd/watermark.php";
inline constexpr char MarcaDagua[] = "/r/kpd/marcadagua.php";
inline constexpr char JoinVideos[] = "/r/kpd/joinvideos.php";
inline constexpr char JuntarVideos[] = "/r/kpd/juntarvideos.php";
inline constexpr char CheckNewVersion[] = "/r/kpd/checknewversion.php?v=1";
} // namespace WebPages

QString projectPage(const char *path);

} // namespace qor
