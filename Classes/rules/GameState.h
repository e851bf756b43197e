#pragma once

#include <list>
#include <map>
#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "data/BoardTypes.h"
#include "persist/PlayerState.h"
// Server calls and the tables they fill (GameStateServer.cpp in net/)
#include "engine/base/MemberCallback.h"
#include "rules/Rank.h"
class ErrorState;
// (end of the server calls' declarations)

class SingleLevelState;

/// The board rules of the running level: the board, the unit in hand, the
/// enemies, the storage cell, the undo snapshot and the results of the move
/// being judged. One object for the process (`sharedGameState`), used on the
/// main thread; tests make engines of their own.
class GameState {
 public:
  static constexpr int kBoardSize = 6;
  /// Where the storage cell always stands.
  static constexpr MapPoint kLockerPoint{0, 5};
  /// `m_clickPoint` when no cell is selected.
  static constexpr MapPoint kNoPoint{-1, -1};
  /// The tool chance halves at every check; past this divisor it is nil in
  /// practice, and capping keeps the divisor (and three times it) in range.
  static constexpr int kMaxToolChanceDivisor = 1 << 30;

  /// Tap codes of `veiwTouchState`.
  enum TouchState {
    TOUCH_NOTHING = 0,
    TOUCH_JEWEL_BOX_CHOOSE = 1,
    TOUCH_JEWEL_BOX_CONFIRM = 2,
    TOUCH_LOCKER_CHOOSE = 3,
    TOUCH_LOCKER_CONFIRM = 4,
    TOUCH_STAFF_LIFT = 5,
    TOUCH_STAFF_TARGET = 6,
    TOUCH_STAFF_CONFIRM = 7,
    TOUCH_HAMMER_CHOOSE = 8,
    TOUCH_HAMMER_CONFIRM = 9,
    TOUCH_NORMAL_CHOOSE = 10,
    TOUCH_NORMAL_CONFIRM = 11,
  };

  /// Staff states (`m_staffState`).
  enum StaffState {
    STAFF_LIFTED = 5,
    STAFF_TARGET_CHOSEN = 6,
    STAFF_IDLE = 7,
  };

  /// The instance; created and initialised on first call, on the level of
  /// `SingleLevelState::sharedSingleLevel()`.
  static GameState* sharedGameState();

  /// An engine playing the levels that `level` chooses; `init()` readies it.
  explicit GameState(SingleLevelState& level) : m_level(level) {}
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  /// Prepares the store, reads the achievement counts, loads the profile and
  /// makes sure the endless level has a record.
  void init();

  // Accessors.
  GameMode getGameMode() const { return m_gameMode; }
  void setGameMode(GameMode mode) { m_gameMode = mode; }
  UnitType getNewUnit() const { return m_newUnit; }
  int getMaxStrength() const { return m_maxStrength; }
  int getMaxPower() const { return m_maxPower; }
  int getMoveNum() const { return m_moveNum; }
  /// Gains of the move judged last: added to the player when it is committed.
  int getMoveScore() const { return m_moveScore; }
  int getMoveGold() const { return m_moveGold; }
  int getMovePower() const { return m_movePower; }
  /// The committed board, 36 cells: (x, y) is element x * 6 + y.
  const UnitType* getMap() const { return &m_map[0][0]; }
  const UnitType& getLockerUnit() const { return m_lockerUnit; }
  std::vector<MapState> getGameMap() const { return m_gameMapState; }
  /// Recomputes the ground tile id of every cell from the committed board.
  const int* getMapBlockId();
  PlayerState* getPlayerState() { return &m_playerState; }
  const PlayerState* getPlayerState() const { return &m_playerState; }
  /// The level being played and its tasks.
  SingleLevelState& getSingleLevel() const { return m_level; }
  int countUnit(UnitType unit) const;
  /// Empty cells of the working board.
  int countMapBlankSpace() const;
  /// True when the working board has no empty cell.
  bool isTheMapFiled() const;
  bool getSaveState() const { return m_saveState; }
  void setSaveState(bool save) { m_saveState = save; }
  // Written by server-call threads: safe from any thread (GameStateServerTables.cpp in net/).
  bool getPurchaseState() const;
  void setPurchaseState(bool purchasing);
  bool getIfPurchaseLady() const;
  bool getIfPurchaseMan() const;
  void purchaseLady();
  void purchaseMan();
  bool getMusicState() const { return m_musicState; }
  long getGameTime() const { return m_gameTime; }
  void setGameTime(long time) { m_gameTime = time; }
  /// Writes the committed board to the log.
  void print() const;

  // Level set-up.
  void reset();
  void initMap();
  void setLocker();
  void setTutorialMap();

  // Placement and merging.
  /// Classifies a tap on a board cell (`TouchState`) and runs tool steps.
  int veiwTouchState(const MapPoint& point);
  /// Judges putting the hand at (x, y) on a fresh working board; null when the
  /// cell is taken (never for the hammer).
  JudgeResult* judgeCurrentMove(int x, int y);
  /// Commits the last judgement of (x, y). Always returns 1.
  int makeMove(int x, int y);
  void clearResult();
  void resetGameTempMap();
  /// Forgets the selection and puts a lifted staff unit back.
  void resetClickState();

  // Enemies.
  bool isEnemyGeneralAlive(int x, int y);
  bool isEnemyGeneralAlreadySearch(int x, int y) const;
  bool isEnemyGeneralAroundTraped(int x, int y);
  bool isEnemyGeneralAlreadyAdd(int x, int y) const;
  void judgeIfEnemyGeneral(int x, int y);
  void judgeIfEnemyTaoist(int x, int y);
  void doIfMapIsFiled(int x, int y);
  /// One step of every General on the committed board; null without Generals.
  EnemyMoveList* enemyGeneralMove();
  /// One flight of every Taoist; null without Taoists.
  EnemyMoveList* enemyTaoistMove();
  void deleteEnemyGeneral();
  void deleteEnemyTaoist();
  int getEnemyGeneraTrapedlNum() const;
  int getEnemyTaoistTrapedNum() const;

  // The hand, tools and storage.
  /// Draws the next unit in hand.
  void setNewUnit();
  void setTutorialUnit();
  /// Swaps the hand (as shown) with the storage; returns the new hand.
  UnitType exchangeUnit(UnitType shown);
  int trapUnitByHammer(const MapPoint& point);
  int moveUnitByStaff(const MapPoint& point);
  void recoredCurrentMove();
  /// Restores the undo snapshot; returns the 36 board cells.
  const UnitType* unDo();
  /// True when `unDo` would change something: the board, hand, storage,
  /// score or enemies differ from the undo snapshot.
  bool hasMoveToUndo() const;
  void purchasePropsByMoney(PropsType props);
  void purchasePropsByCoin(PropsType props);
  // The price tables, filled by server-call threads: safe from any thread,
  // and readers get copies (GameStateServerTables.cpp in net/).
  /// Every props id's gold price text.
  std::map<int, std::string> getPropsGoldPrice() const;
  /// The gold price text of props `id`, empty when unknown.
  std::string getPropsGoldPrice(int id) const;
  void setPropsGoldPrice(int id, const std::string& price);
  /// The (amount, price) pair of bank item `id`, (0, 0) when unknown.
  std::pair<int, float> getItemPrice(int id) const;
  void setItemPrice(int id, int amount, float price);

  // Resources and the end of a level.
  bool isStrengthEnougth() const;
  /// Adds one strength while below the cap.
  void addStrength();
  /// One flying coin of an opened jewel box: 100 gold.
  void addGold();
  /// 0 play on, 1 passed (pays the pass reward once), 2 failed.
  int isGameOver();
  /// Adds the strength regrown on the strength clock: one per full minute
  /// since the clock last moved, up to the cap, and then moves the clock to
  /// now. Nothing while the strength is at the cap. Returns the strength added.
  int regrowStrength();
  /// Flips the music switch and stores it in the profile.
  void changeMusicState();

  // Achievements.
  /// Counts the units the last committed move made; returns the unit that
  /// just reached an achievement level (the last one when several did), or 0.
  UnitType judgeifAchievement();
  /// Units made by merging, per achievement unit.
  const std::map<UnitType, int>& getAchievementState() const { return m_achievementState; }
  void readAchievementState();
  /// Stores the counts; false (logged) when the store refused them.
  bool saveAchievementInfo();

  // The saved running level ("Level%d").
  /// Stores the running level, then the gold, strength, strength clock and
  /// unlocked level in the profile. Nothing in the tutorial. False (logged)
  /// when the store refused either record.
  bool saveCurrentLevelInfo();
  /// After `reset()`: restores the saved game of the current level, or starts
  /// a new one when there is none (or it cannot be restored), and loads the
  /// level's tasks.
  void readCurrentLevelInfo();

  // Server calls and the tables they fill (GameStateServer.cpp in net/)
  /// A server call's completion member. It runs once, on the call's own
  /// thread, after the call's profile, record and table changes, and gets 0,
  /// the server's status, 15 (a last rank page), 28 (time-out), -98 (time-out
  /// of the rename and battle calls) or -1 (no usable answer).
  using ServerCallback = engine::MemberCallback<ErrorState*>;
  // Each starts its call on a new thread and returns true once that thread
  // has the call; false means no thread could be started and no completion
  // will come. The target is retained until its completion has run, and then
  // let go of on the main thread (its next frame, or
  // engine::drainMainThreadReleases where there is no frame loop).
  bool doGameInit(engine::Ref* target, ServerCallback callback);
  bool doRegister(const std::string& account, const std::string& password, engine::Ref* target,
                  ServerCallback callback);
  bool doLogin(const std::string& account, const std::string& password, engine::Ref* target,
               ServerCallback callback);
  bool doGetUserInfo(const std::string& playerId, engine::Ref* target, ServerCallback callback);
  bool doDomainLogin(const std::string& domainUserId, const std::string& domainName,
                     const std::string& userName, const std::string& headUrl, engine::Ref* target,
                     ServerCallback callback);
  bool doGetUserSns(const std::string& playerId, engine::Ref* target, ServerCallback callback);
  bool doBindSns(const std::string& playerId, const std::string& domainUserId, const std::string& headUrl,
                 const std::string& userName, const std::string& domainName, engine::Ref* target,
                 ServerCallback callback);
  bool doCancelBindingSns(const std::string& playerId, const std::string& domainName, engine::Ref* target,
                          ServerCallback callback);
  bool doChangeAccountName(const std::string& oldAccount, const std::string& newAccount,
                           const std::string& oldPassword, const std::string& newPassword,
                           const std::string& playerId, const std::string& name, engine::Ref* target,
                           ServerCallback callback);
  bool doChangePhoto(const std::string& playerId, const std::string& photo, engine::Ref* target,
                     ServerCallback callback);
  bool doRecoverPassword(const std::string& email, engine::Ref* target, ServerCallback callback);
  /// Sends the profile's player id with the code.
  bool doSubmitInviteCode(const std::string& code, engine::Ref* target, ServerCallback callback);
  bool doUploadScore(const std::string& playerId, const std::string& dayScore, const std::string& weekScore,
                     const std::string& monthScore, const std::string& score, engine::Ref* target,
                     ServerCallback callback);
  bool doGetRank(const std::string& playerId, const std::string& type, const std::string& page,
                 const std::string& rows, engine::Ref* target, ServerCallback callback);
  bool doCheckItemInfo(const std::string& platform, engine::Ref* target, ServerCallback callback);
  bool doGetUserMoney(const std::string& playerId, engine::Ref* target, ServerCallback callback);
  bool doCheckPropsInfo(engine::Ref* target, ServerCallback callback);
  bool doPurchaseProps(const std::string& playerId, const std::string& propsId, engine::Ref* target,
                       ServerCallback callback);
  bool doUserBattleReady(const std::string& playerId, const std::string& name, engine::Ref* target,
                         ServerCallback callback);
  bool doBattleMatch(const std::string& playerId, engine::Ref* target, ServerCallback callback);
  bool doBattleUpdateSkill(const std::string& playerId, const std::string& roomId, const std::string& skill,
                           engine::Ref* target, ServerCallback callback);
  bool doUserCheckBattle(const std::string& playerId, const std::string& roomId, const std::string& gridCount,
                         engine::Ref* target, ServerCallback callback);
  /// The rank list read so far; a copy, since call threads append to it.
  Rank getRankState() const;
  void setPlayerRank(const std::string& rank);
  /// Appends a row.
  void setRankState(int photo, const std::string& name, const std::string& score);
  /// Empties the rows; the player's own rank stays.
  void resetRank();
  // (end of the server calls)

 private:
  friend class GameStateTestAccess;

  // Judging, on the working board.
  void judgeifNormalUnit(int x, int y);
  void judgeIfRuby(int x, int y);
  void judgeIfHammer(int x, int y);
  void judgeIfStaff(int x, int y);
  void judgeMegreLevel(int x, int y);
  void doNormalUnitMegre(int x, int y);
  void doAllUnitMegre(int x, int y);
  /// Appends a record of an unmerged `result` at (x, y).
  void appendPlainRecord(int x, int y, UnitType result);
  /// Turns every live enemy into a grave on the working board (board filled).
  void buryAllEnemies();
  /// Merges the graves left where the enemies stood, last listed first.
  void mergeGravesOfBuriedEnemies();
  /// Puts the lifted staff unit back on the committed board.
  void putBackStaffUnit();
  void liftWithStaff(const MapPoint& point, UnitType unit);
  bool isSelected(const MapPoint& point) const;
  void addMoveGains(UnitType unit);
  int currentLevel() const;
  /// Counts one made unit; true when it has just reached an achievement level.
  bool countAchievement(UnitType unit);
  /// Puts the saved game held by the numbers of a level record in play.
  void restoreSavedGame(const std::vector<int>& fields);

  SingleLevelState& m_level;  ///< the level being played, handed over at construction
  GameMode m_gameMode = GAME_MODE_SINGLE_LEVEL;
  int m_moveScore = 0;  ///< score gain of the move being judged
  int m_moveGold = 0;  ///< gold gain of the move being judged
  int m_maxStrength = 200;
  int m_movePower = 0;  ///< power gain of the move being judged
  int m_maxPower = 100;
  int m_moveNum = 0;  ///< moves committed in this level
  int m_generalNum = 0;  ///< Generals put on the board in this level
  int m_taoistNum = 0;  ///< Taoists put on the board in this level
  UnitType m_newUnit = UNIT_MAIN_1;  ///< the unit in hand
  std::stack<UnitType> m_presetUnits;  ///< handed out before random draws; top first
  std::vector<MapPoint> m_searchPoints;  ///< group found by the merge search
  LevelUpUnit m_levelUpUnit;  ///< record being built for the cell being merged
  JudgeResult m_judgeResult;  ///< the last judgement; `judgeCurrentMove` hands out its address
  std::list<MapPoint> m_generals;  ///< live Generals, in arrival order
  std::list<MapPoint> m_taoists;  ///< live Taoists, in arrival order
  std::vector<MapPoint> m_deadGenerals;  ///< taken off the list at commit
  std::vector<MapPoint> m_deadTaoists;  ///< taken off the list at commit
  std::vector<MapPoint> m_generalSearch;  ///< General group being searched
  std::vector<std::vector<MapPoint>> m_trapedGenerals;  ///< trapped groups found around a cell
  EnemyMoveList m_generalMoves;  ///< last General turn
  EnemyMoveList m_taoistMoves;  ///< last Taoist turn
  std::vector<MapState> m_gameMapState;  ///< the level's start layout
  UnitType m_lockerUnit = UNIT_EMPTY;  ///< unit in storage, 0 when empty
  MapPoint m_staffFrom;  ///< staff: where the lifted unit came from
  MapPoint m_staffTo;  ///< staff: chosen target
  int m_staffState = STAFF_IDLE;
  UnitType m_staffUnit = UNIT_EMPTY;  ///< staff: the lifted unit
  MapPoint m_clickPoint = kNoPoint;  ///< cell selected by the first tap
  int m_touchState = TOUCH_NOTHING;  ///< last tap code
  UnitType m_map[kBoardSize][kBoardSize] = {};  ///< the committed board, [x][y]
  UnitType m_tempMap[kBoardSize][kBoardSize] = {};  ///< working copy a move is judged on
  int m_blockId[kBoardSize][kBoardSize] = {};  ///< ground tile id per cell
  std::map<UnitType, int> m_achievementState;  ///< units made by merging, per unit
  int m_undoScore = 0;
  UnitType m_undoNewUnit = UNIT_EMPTY;
  std::list<MapPoint> m_undoGenerals;
  std::list<MapPoint> m_undoTaoists;
  UnitType m_undoMap[kBoardSize][kBoardSize] = {};
  UnitType m_undoLockerUnit = UNIT_EMPTY;
  PlayerState m_playerState;  ///< the player's profile and wallet
  bool m_musicState = true;
  long m_gameTime = 0;  ///< strength clock: seconds since 1970 of the last regrowth
  bool m_saveState = false;  ///< a level is being played and should be saved
  // Under the shared-state lock, like m_rank: server-call threads write them.
  std::map<int, std::pair<int, float>> m_itemPrice;  ///< bank item id -> (amount, price)
  bool m_purchaseState = false;  ///< a purchase is under way
  std::map<int, std::string> m_propsGoldPrice;  ///< props id -> price text
  bool m_ifPurchaseLady = false;
  bool m_ifPurchaseMan = false;
  int m_toolChance8 = 1;  ///< tool chance divisor at 8 free cells
  int m_toolChance3 = 1;  ///< tool chance divisor at 3 free cells
  bool m_passRewardPaid = false;  ///< the pass reward of the running level was paid
  // Server calls and the tables they fill (GameStateServer.cpp in net/)
  Rank m_rank;  ///< written by get_rank's thread under the shared-state lock
  // (end of the server calls)
};
