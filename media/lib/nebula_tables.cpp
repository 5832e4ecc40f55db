// The nebulae of the pack, in their rows. Places, angular sizes and the planetary-nebula,
// supernova-remnant and nebula types come from OpenNGC (kstars-data); its "nebula" type is
// refined here into emission (E, the default), reflection (R) and both (RE). Distances are
// rounded from the studies named beside each; where the literature quotes a value without a
// study of its own, the method is named. Rows 5, 10, 15, 17, 26 and 27 hold the star clusters
// NGC 6530, NGC 6611, NGC 2244, Trumpler 14, Melotte 15 and the Pleiades.
#include "media/lib/nebula_tables.h"

namespace media {

const std::vector<NebulaEntry>& NebulaTable() {
  static const std::vector<NebulaEntry> table = {
      {"NGC1976", "Orion Nebula (NGC1976)", "NGC1976", "", 1, 1350,
       "Menten et al. 2007: VLBA parallax of the Orion Nebula Cluster, 414 pc", 0, {"m42.png"}},
      {"NGC1952", "Crab Nebula (NGC1952)", "NGC1952", "", 1, 6500,
       "Trimble 1973: 2.0 kpc from the expansion and the radial velocities", 0, {"m1dumont.png"}},
      {"NGC6720", "Ring Nebula (NGC6720)", "NGC6720", "", 1, 2570, "Gaia DR2 parallax of the central star, 787 pc",
       0, {"m57dumont.png"}},
      {"NGC6853", "Dumbbell Nebula (NGC6853)", "NGC6853", "", 1, 1360,
       "Gaia DR2 parallax of the central star, 417 pc", 0, {"m27dumont.png"}},
      {"NGC7293", "Helix Nebula (NGC7293)", "NGC7293", "", 1, 655, "Gaia DR2 parallax of the central star, 201 pc", 0,
       {"n7293.png"}},
      {"NGC6523", "Lagoon Nebula (NGC6523)", "NGC6523", "", 1, 4100, "Tothill et al. 2008: 1.25 kpc", 0, {"m8.png"}},
      {"IC0434", "Horsehead Nebula (IC434)", "IC434", "", 2, 1370, "the Orion B cloud, about 420 pc", 0,
       {"ic434.png"}},
      {"NGC6543", "Cat's Eye Nebula (NGC6543)", "NGC6543", "", 1, 3300,
       "Reed et al. 1999: 1.0 kpc from the expansion parallax", 0, {"n6543.png"}},
      {"NGC7000", "North America Nebula (NGC7000)", "NGC7000", "", 2, 2590,
       "Kuhn et al. 2020: Gaia DR2 parallaxes of the complex, 795 pc", 0, {"n7000.png"}},
      {"NGC6960", "Veil Nebula (NGC6960)", "NGC6960", "", 2, 2400,
       "Fesen et al. 2018: 735 pc from the Gaia parallax of a star inside it", 0, {"n6960.png"}},
      {"NGC6611", "Eagle Nebula (NGC6611)", "NGC6611", "", 1, 5700,
       "Kuhn et al. 2019: Gaia DR2 parallaxes of NGC 6611, about 1.7 kpc", 0, {"m16.png"}},
      {"NGC6514", "Trifid Nebula (NGC6514)", "NGC6514", "RE", 1, 4100,
       "about 1.25 kpc from the Gaia DR2 parallaxes of its young stars", 0, {"m20.png"}},
      {"NGC6618", "Omega Nebula (NGC6618)", "NGC6618", "", 3, 5500,
       "about 1.7 kpc from the Gaia DR2 parallaxes of its young stars", 0, {"m17.png"}},
      {"NGC2392", "Eskimo Nebula (NGC2392)", "NGC2392", "", 1, 2870,
       "the 880 pc lower limit of the Gaia DR2 parallax of its central star", 0, {"n2392-vasey.png"}},
      {"IC0443", "Jellyfish Nebula (IC443)", "IC443", "", 1, 5000, "about 1.5 kpc, the distance of the Gem OB1 association",
       0, {"ic443-vasey.png"}},
      {"NGC2237", "Rosette Nebula (NGC2237)", "NGC2237", "", 1, 5200,
       "about 1.6 kpc, the distance of its cluster NGC 2244", 0, {"n2244.png"}},
      {"NGC3242", "Ghost of Jupiter (NGC3242)", "NGC3242", "", 1, 1400,
       "about 430 pc from the expansion of its shells seen by the Hubble Space Telescope", 0, {"n3242.png"}},
      {"NGC3372", "Carina Nebula (NGC3372)", "NGC3372", "", 1, 7500,
       "Smith 2006: 2.35 kpc from the expansion of eta Carinae's Homunculus", 0, {"etaCarinae.png"}},
      {"NGC7009", "Saturn Nebula (NGC7009)", "NGC7009", "", 1, 5200, "Sabbadin et al. 2004: 1.6 kpc",
       // OpenNGC gives no size: the outer shell of 41 arc seconds.
       0.68, {"n7009.png"}},
      {"NGC6888", "Crescent Nebula (NGC6888)", "NGC6888", "", 1, 5000,
       "about 1.5 kpc, the distance of its Wolf-Rayet star WR 136", 0, {"n6888.png"}},
      {"NGC7635", "Bubble Nebula (NGC7635)", "NGC7635", "", 1, 7100,
       "about 2.2 kpc, the distance of the Cassiopeia OB2 association", 0, {"n7635-vasey.png"}},
      {"NGC0281", "Pacman Nebula (NGC281)", "NGC281", "", 1, 9200,
       "Sato et al. 2008: VERA maser parallax, 2.82 kpc", 0, {"n281.png"}},
      {"NGC2024", "Flame Nebula (NGC2024)", "NGC2024", "", 1, 1370, "the Orion B cloud, about 420 pc", 0,
       {"ic434.png"}},
      {"NGC2068", "Messier 78 (NGC2068)", "NGC2068", "R", 1, 1370, "the Orion B cloud, about 420 pc", 0,
       {"m78.png"}},
      {"IC1848", "Soul Nebula (IC1848)", "IC1848", "", 3, 7500,
       "about 2.3 kpc, the Perseus arm with the Heart Nebula", 0, {"ic1848.png"}},
      // The loader writes its own place, name and size over this row.
      {"NGC1909", "Witch Head Nebula (NGC1909)", "NGC1909", "R", 2, 900,
       "about 275 pc, near Rigel which lights it", 0, {"ic2118-1.png", "ic2118-2.png"}},
      {"IC1805", "Heart Nebula (IC1805)", "IC1805", "", 1, 7500,
       "about 2.3 kpc, the distance of its cluster Melotte 15 in the Perseus arm", 0, {"ic1805.png"}},
      {"NGC1435", "Merope Nebula (NGC1435)", "NGC1435", "R", 1, 410,
       "the Pleiades, between the Hipparcos 120 pc (van Leeuwen 2009) and the Gaia DR2 136 pc", 0,
       {"pleiades.png"}},
      {"IC5070", "Pelican Nebula (IC5070)", "IC5070", "", 1, 2590,
       "Kuhn et al. 2020: Gaia DR2 parallaxes of the complex, 795 pc", 0, {"n7000.png"}},
      {"NGC2264", "Cone Nebula (NGC2264)", "NGC2264", "", 1, 2400,
       "Kuhn et al. 2019: Gaia DR2 parallaxes of NGC 2264, about 730 pc", 0, {"n2264.png"}},
  };
  return table;
}

const BuiltInNebula& Tarantula() {
  static const BuiltInNebula tarantula = {
      {0.03310708625859, -0.93420447432103, 0.35519842482482}, 1978, 170000, "NGC2070", {"lmc_10.png"}};
  return tarantula;
}

}  // namespace media
