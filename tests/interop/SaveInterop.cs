// The save records as .NET classes with the same members, read and written with Mono's
// BinaryFormatter: an independent implementation of the format to check ours against.
//
//   mono Dunewatch.exe write DIR   writes every case as DIR/<case>.data with its canonical dump
//                                  in DIR/<case>.txt
//   mono Dunewatch.exe dump FILE   reads FILE and prints its canonical dump
//
// The assembly is built as "Dunewatch" 1.0.0.0, the library name the game writes, so our files
// resolve to these classes and these files carry our library name.
//
// Canonical dump: one line per member, "path=value"; Int32 in decimal, Single as its eight hex
// bit digits, Boolean as 0 or 1, strings as the hex of their UTF-8 bytes, null as "null", the
// challenge ids sorted.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class TowerData {
    public float[] position;
    public float[] rotation;
    public string towerType;
    public int killCount;
    public int firstUpgradePathLevel;
    public int secondUpgradePathLevel;
    public int targetingMode;
    public int moneyMade;
    public bool free;
    public bool meleeRotatingRight;
}

[Serializable]
public class Placeable {
    public float[] position;
    public string type;
}

[Serializable]
public class MapProgressData {
    public int health;
    public int healthLost;
    public int money;
    public int roundNumber;
    public string difficulty;
    public int freeCrossbows;
    public int freeCatapults;
    public int freeMelees;
    public int freeQuarries;
    public int freeFlamethrowers;
    public int freeMiniguns;
    public int freeSlingshots;
    public int freeWarships;
    public int freeDualBlasters;
    public int freeCamps;
    public int freeSandstorms;
    public int freeIronMaidens;
    public int treasuresFound;
    public bool alternating;
    public List<TowerData> towersData;
    public List<Placeable> ironMaidens;
}

[Serializable]
public class MapData {
    private string mapName;
    private bool mapWon;
    private bool mapFinished;
    private string currentDifficulty;
    private string difficultyWon;
    private int highScore;
    private float survivalTime;
    private float saveSurvivalTime;
    private MapProgressData mapProgressData;
    private HashSet<int> wonChallengeIds;

    public MapData(string mapName) {
        this.mapName = mapName;
        wonChallengeIds = new HashSet<int>();
    }

    public MapData(string mapName, bool mapWon, bool mapFinished, string difficulty, int highScore,
                   MapProgressData mapProgressData) {
        this.mapName = mapName;
        this.mapWon = mapWon;
        this.mapFinished = mapFinished;
        currentDifficulty = difficulty;
        difficultyWon = mapWon ? difficulty : null;
        this.highScore = highScore > 0 ? highScore : 0;
        this.mapProgressData = mapProgressData;
        wonChallengeIds = new HashSet<int>();
    }

    public void SetChallengeWon(int id) {
        if (wonChallengeIds == null) wonChallengeIds = new HashSet<int>();
        wonChallengeIds.Add(id);
    }
    public void SetChallengesWon(HashSet<int> ids) { wonChallengeIds = ids; }
    public HashSet<int> GetChallengesWon() { return wonChallengeIds; }
    public void SetSurvivalHighScore(float t) { survivalTime = t; }
    public void SetSurvivalScore(float t) { saveSurvivalTime = t; }
    public void SetMapProgressData(MapProgressData p) { mapProgressData = p; }

    public void Dump(Canon c, string at) {
        c.Str(at + ".mapName", mapName);
        c.Bool(at + ".mapWon", mapWon);
        c.Bool(at + ".mapFinished", mapFinished);
        c.Str(at + ".currentDifficulty", currentDifficulty);
        c.Str(at + ".difficultyWon", difficultyWon);
        c.Int(at + ".highScore", highScore);
        c.Float(at + ".survivalTime", survivalTime);
        c.Float(at + ".saveSurvivalTime", saveSurvivalTime);
        c.Progress(at + ".mapProgressData", mapProgressData);
        c.Set(at + ".wonChallengeIds", wonChallengeIds);
    }
}

[Serializable]
public class Stats {
    public int enemiesKilled { get; set; }
    public int damageDealt { get; set; }
    public int totalMoneyEarned { get; set; }
    public int totalMoneySpent { get; set; }
    public int mapsCompleted { get; set; }
    public int timesFailed { get; set; }
    public int sandstormsUsed { get; set; }
    public int ironMaidensUsed { get; set; }
}

public class Canon {
    public readonly StringBuilder text = new StringBuilder();

    void Line(string path, string value) { text.Append(path).Append('=').Append(value).Append('\n'); }

    public void Int(string path, int v) { Line(path, v.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
    public void Bool(string path, bool v) { Line(path, v ? "b:1" : "b:0"); }
    public static string Bits(float f) { return "f:" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
    public void Float(string path, float f) { Line(path, Bits(f)); }
    public void Floats(string path, float[] v) {
        Line(path, v == null ? "null" : string.Join(",", v.Select(Bits)));
    }
    public void Str(string path, string s) {
        if (s == null) { Line(path, "null"); return; }
        Line(path, "s:" + BitConverter.ToString(Encoding.UTF8.GetBytes(s)).Replace("-", "").ToLowerInvariant());
    }
    public void Set(string path, HashSet<int> set) {
        if (set == null) { Line(path, "null"); return; }
        var sorted = set.ToList();
        sorted.Sort();
        Line(path, "set " + string.Join(",", sorted));
    }
    public void Progress(string at, MapProgressData p) {
        if (p == null) { Line(at, "null"); return; }
        Line(at, "progress");
        Int(at + ".health", p.health);
        Int(at + ".healthLost", p.healthLost);
        Int(at + ".money", p.money);
        Int(at + ".roundNumber", p.roundNumber);
        Str(at + ".difficulty", p.difficulty);
        Int(at + ".freeCrossbows", p.freeCrossbows);
        Int(at + ".freeCatapults", p.freeCatapults);
        Int(at + ".freeMelees", p.freeMelees);
        Int(at + ".freeQuarries", p.freeQuarries);
        Int(at + ".freeFlamethrowers", p.freeFlamethrowers);
        Int(at + ".freeMiniguns", p.freeMiniguns);
        Int(at + ".freeSlingshots", p.freeSlingshots);
        Int(at + ".freeWarships", p.freeWarships);
        Int(at + ".freeDualBlasters", p.freeDualBlasters);
        Int(at + ".freeCamps", p.freeCamps);
        Int(at + ".freeSandstorms", p.freeSandstorms);
        Int(at + ".freeIronMaidens", p.freeIronMaidens);
        Int(at + ".treasuresFound", p.treasuresFound);
        Bool(at + ".alternating", p.alternating);
        if (p.towersData == null) {
            Line(at + ".towersData", "null");
        } else {
            Line(at + ".towersData", "list " + p.towersData.Count);
            for (int i = 0; i < p.towersData.Count; ++i) {
                string t = at + ".towersData[" + i + "]";
                TowerData d = p.towersData[i];
                Floats(t + ".position", d.position);
                Floats(t + ".rotation", d.rotation);
                Str(t + ".towerType", d.towerType);
                Int(t + ".killCount", d.killCount);
                Int(t + ".firstUpgradePathLevel", d.firstUpgradePathLevel);
                Int(t + ".secondUpgradePathLevel", d.secondUpgradePathLevel);
                Int(t + ".targetingMode", d.targetingMode);
                Int(t + ".moneyMade", d.moneyMade);
                Bool(t + ".free", d.free);
                Bool(t + ".meleeRotatingRight", d.meleeRotatingRight);
            }
        }
        if (p.ironMaidens == null) {
            Line(at + ".ironMaidens", "null");
        } else {
            Line(at + ".ironMaidens", "list " + p.ironMaidens.Count);
            for (int i = 0; i < p.ironMaidens.Count; ++i) {
                string t = at + ".ironMaidens[" + i + "]";
                Floats(t + ".position", p.ironMaidens[i].position);
                Str(t + ".type", p.ironMaidens[i].type);
            }
        }
    }
    public void Maps(List<MapData> maps) {
        Line("root", "maps " + maps.Count);
        for (int i = 0; i < maps.Count; ++i) maps[i].Dump(this, "[" + i + "]");
    }
    public void StatsRecord(Stats s) {
        Line("root", "stats");
        Int("enemiesKilled", s.enemiesKilled);
        Int("damageDealt", s.damageDealt);
        Int("totalMoneyEarned", s.totalMoneyEarned);
        Int("totalMoneySpent", s.totalMoneySpent);
        Int("mapsCompleted", s.mapsCompleted);
        Int("timesFailed", s.timesFailed);
        Int("sandstormsUsed", s.sandstormsUsed);
        Int("ironMaidensUsed", s.ironMaidensUsed);
    }
}

public static class SaveInterop {
    static float FromBits(uint bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

    // The same records as the C++ side's samples, value for value.
    static TowerData SampleTower(int i) {
        return new TowerData {
            position = new float[] { 1.5f + i, -2.25f * i, 0.0f },
            rotation = new float[] { 0.0f, 0.0f, 0.38268343f, 0.9238795f },
            towerType = i % 2 != 0 ? "Melee" : "Dual Blaster",
            killCount = 100 * i,
            firstUpgradePathLevel = i % 5,
            secondUpgradePathLevel = (i + 2) % 5,
            targetingMode = i % 4,
            moneyMade = -i,
            free = i % 3 == 0,
            meleeRotatingRight = i % 2 == 0,
        };
    }

    static MapProgressData SampleProgress(int towers, int ironMaidens) {
        var p = new MapProgressData {
            health = 87, healthLost = 13, money = 123456, roundNumber = 42, difficulty = "hard",
            freeCrossbows = 1, freeCatapults = 2, freeMelees = 3, freeQuarries = 4,
            freeFlamethrowers = 5, freeMiniguns = 6, freeSlingshots = 7, freeWarships = 8,
            freeDualBlasters = 9, freeCamps = 10, freeSandstorms = 11, freeIronMaidens = 12,
            treasuresFound = 2, alternating = true,
            towersData = new List<TowerData>(),
        };
        for (int i = 0; i < towers; ++i) p.towersData.Add(SampleTower(i));
        if (ironMaidens > 0) {
            p.ironMaidens = new List<Placeable>();
            for (int i = 0; i < ironMaidens; ++i) {
                p.ironMaidens.Add(new Placeable { position = new float[] { -3.0f + i, 0.5f, 0.0f }, type = "ironMaiden" });
            }
        }
        return p;
    }

    static List<MapData> SampleMaps() {
        var maps = new List<MapData>();
        MapProgressData gizaMatch = SampleProgress(3, 2);
        gizaMatch.towersData[2].towerType = null;
        var giza = new MapData("Giza", true, false, "hard", 98765, gizaMatch);
        giza.SetChallengeWon(7);
        giza.SetChallengeWon(-3);
        giza.SetChallengeWon(2);
        giza.SetSurvivalHighScore(512.75f);
        maps.Add(giza);
        maps.Add(new MapData("Memphis"));
        var bare = new MapData("Rustic Reach", false, true, "easy", 10, SampleProgress(0, 0));
        bare.SetSurvivalScore(-0.0f);
        maps.Add(bare);
        var odd = new MapData("Oasis \u00e9\u6c34\U0001F42B_survival", false, false, null, -5, null);
        odd.SetChallengesWon(null);
        odd.SetSurvivalHighScore(FromBits(1));  // the smallest denormal
        odd.SetSurvivalScore(float.PositiveInfinity);
        maps.Add(odd);
        var huge = new MapData("Thebes", false, false, "medium", int.MaxValue, null);
        huge.SetSurvivalHighScore(FromBits(0x7fc00123));  // a quiet NaN with a payload
        huge.SetSurvivalScore(-float.MaxValue);
        MapProgressData noLists = SampleProgress(1, 0);
        noLists.towersData = null;
        noLists.difficulty = null;
        noLists.money = int.MinValue;
        huge.SetMapProgressData(noLists);
        maps.Add(huge);
        return maps;
    }

    static Stats SampleStats() {
        return new Stats {
            enemiesKilled = 1000, damageDealt = 2000000000, totalMoneyEarned = 30,
            totalMoneySpent = -40, mapsCompleted = 5, timesFailed = 6, sandstormsUsed = 7,
            ironMaidensUsed = int.MinValue,
        };
    }

    // Shapes only .NET itself makes: a set emptied after use (it keeps its capacity and writes
    // an empty Elements array), lists that grew and shrank, one string instance used twice.
    static List<MapData> DotNetShapes() {
        var maps = new List<MapData>();
        var emptied = new MapData("Karnak");
        emptied.SetChallengeWon(1);
        emptied.SetChallengeWon(2);
        emptied.GetChallengesWon().Clear();
        maps.Add(emptied);
        string shared = "Abu " + "Simbel";
        var p = SampleProgress(9, 6);
        p.towersData.RemoveRange(2, 6);
        p.ironMaidens.RemoveAt(0);
        p.towersData[0].towerType = shared;
        var abu = new MapData(shared, true, true, shared, 5, p);
        for (int i = 0; i < 40; ++i) abu.SetChallengeWon(i * 7 - 100);
        maps.Add(abu);
        for (int i = 0; i < 20; ++i) maps.Add(new MapData("filler " + i));
        maps.RemoveRange(5, 10);
        return maps;
    }

    static void Write(string dir, string name, object root) {
        var bf = new BinaryFormatter();
        using (var f = File.Create(Path.Combine(dir, name + ".data"))) bf.Serialize(f, root);
        File.WriteAllText(Path.Combine(dir, name + ".txt"), Dump(root));
    }

    static string Dump(object root) {
        var c = new Canon();
        if (root is List<MapData>) c.Maps((List<MapData>)root);
        else if (root is Stats) c.StatsRecord((Stats)root);
        else return "wrongroot\n";
        return c.text.ToString();
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            Write(args[1], "maps_several", SampleMaps());
            Write(args[1], "maps_empty", new List<MapData>());
            Write(args[1], "stats", SampleStats());
            Write(args[1], "maps_dotnet_shapes", DotNetShapes());
            Write(args[1], "wrong_root", new List<TowerData> { SampleTower(1) });
            return 0;
        }
        if (args.Length == 2 && args[0] == "dump") {
            object root;
            using (var f = File.OpenRead(args[1])) root = new BinaryFormatter().Deserialize(f);
            Console.Out.Write(Dump(root));
            return 0;
        }
        Console.Error.WriteLine("usage: SaveInterop write DIR | dump FILE");
        return 2;
    }
}
