#pragma once

// The four topics of the guide dialog. Each help control opens exactly one.
enum class HelpTopic {
    Launcher, // "Uno sguardo a Velmira"
    Catalogs, // "Creazione e apertura archivi carte Pokémon"
    Editor,   // "App Archivio Carte Pokémon"
    Export,   // "Esportazione archivio carte Pokémon in Excel"
};
