-- The player's own data in the sample world: the player record of the world login
-- (flows 8 and 7), and what the world sends before its other after-login answers:
-- sign-in (34), cards (9) and teams (10), experts (23), favor (40), memories (43),
-- avatar frames (60), the company (24) and the show (27). Each goes as one store
-- flow S_FLOW { flow, op, data } (scripts/flows.lua, playerflows.lua).
PlayerWorld = {}

-- A three-card team the player sets (an empty slot is 0), as the team answer's row:
-- nil, with a log line, when a slot is no card id.
function PlayerWorld.TeamOfThree(teamID, name, cards, what)
    if type(cards) ~= "table" then return nil end
    local team, ids = { TeamID = teamID, TeamName = name }, {}
    for i = 1, 3 do
        local id = tonumber(cards[i]) or 0
        if id < 0 or id ~= math.floor(id) then return server.log(what .. ": slot " .. i .. " is no card id") end
        team["Member" .. i], ids[i] = id, id
    end
    return team, ids
end

-- The player record of an account (flow 8), with the balances of flow 7.
function PlayerWorld.Record(record)
    return {
        PlayerID = record.PlayerID, PlayerLastName = record.PlayerLastName,
        PlayerFirstName = record.PlayerFirstName, PlayerLv = record.PlayerLv, Exp = record.Exp,
        CreateCharacterTime = record.CreateCharacterTime,
        Icon = People.PLAYER, IconEvolve = false, AvatarFrame = 999, Comment = 0, ChangeNameTimes = 0,
        LastTimeGotFreeAP = 0, SelfInfo = "今天也要加油！", RoomIcon = 1001, RoomIconEvolved = false, BindState = 0,
        KizunaMap = { { ActorType = 1, Kizuna = 120 }, { ActorType = 2, Kizuna = 80 },
                      { ActorType = 3, Kizuna = 40 }, { ActorType = 4, Kizuna = 10 } },
        MainKey = 30, MaxMainKey = 60, MainKeyRemainTime = 240,
        DateKey = record.DateKey or 3, MaxDateKey = 5, DateKeyRemainTime = 1200,
        CurrencyList = { [1] = 12800, [2] = 60, [3] = 340, [4] = 5, [5] = 2, [6] = 10, [7] = 86, [8] = 180, [9] = 12, [10] = 150,
                         [11] = 90, [14] = 250 },
    }
end

-- The player's avatar as the other players see it: the card she chose (66_profile.lua keeps
-- it in the session), else her own avatar card.
function PlayerWorld.Avatar(session)
    local p = session and session.profile or {}
    return p.Icon or People.PLAYER, p.IconEvolve or false
end

-- A dozen cards: id, level, star, evolved, copies, the four attributes sent, sublimation steps.
local CARDS = {
    { 1001, 19, 3, false, 1, 120, 90, 80, 60 },
    { 1002, 26, 3, false, 2, 200, 260, 150, 120 },
    { 1003, 8, 1, false, 1, 90, 110, 160, 70 },
    { 1004, 5, 1, false, 3, 60, 40, 30, 90 },
    { 1005, 10, 1, false, 1, 80, 70, 60, 50 },
    { 1006, 25, 2, true, 1, 116, 88, 71, 55, { 5, 6 } },
    { 1007, 1, 1, false, 1, 40, 60, 30, 20 },
    { 1008, 18, 3, false, 2, 150, 120, 200, 110 },
    { 2001, 9, 1, false, 1, 70, 90, 50, 40 },
    { 2002, 14, 2, false, 1, 130, 100, 170, 80 },
    { 2003, 3, 1, false, 4, 30, 20, 20, 50 },
    { 2004, 6, 1, false, 1, 50, 40, 40, 70 },
}

-- A card's exp is its running total: a little past the threshold of its level
-- (C_ZyLevel: 4L² + 32L - 36 for N, scaled by rarity), by card rarity (C_Card).
local RARITY = { [1001] = 3, [1002] = 4, [1003] = 5, [1004] = 1, [1005] = 2, [1006] = 4, [1007] = 5, [1008] = 3,
                 [2001] = 3, [2002] = 4, [2003] = 1, [2004] = 2 }
local RARITY_SCALE = { 1, 1.25, 1.5, 2, 2.5 }
local function ExpOf(id, level)
    local scale = RARITY_SCALE[RARITY[id] or 1] or 1
    return math.floor(scale * (4 * level * level + 32 * level - 36)) + 10
end

local function CardInfo()
    local list = {}
    for i, c in ipairs(CARDS) do
        local sub = {}
        for j, id in ipairs(c[10] or {}) do sub[j] = { UnlockID = id } end
        list[i] = { ID = c[1], Level = c[2], Exp = ExpOf(c[1], c[2]), Star = c[3], Evolved = c[4], Amount = c[5],
                    ShowEvolve = c[4], MaxLevel = 0, MaxStar = 0, MaxType = 0,
                    Decision = c[6], Create = c[7], Affinity = c[8], Action = c[9], Sublimation = sub }
    end
    return list
end

-- A card's record after `extra` more copies were drawn (flow 9 op 1); nil for a card
-- the player does not hold.
function PlayerWorld.CardWithCopies(id, extra)
    for _, c in ipairs(CardInfo()) do
        if c.ID == id then
            c.Amount = c.Amount + extra
            return c
        end
    end
end

local TEAMS = {
    { TeamID = 0, TeamName = "第一隊", Member1 = 1002, Member2 = 1001, Member3 = 1008 },
    { TeamID = 1, TeamName = "第二隊", Member1 = 1001, Member2 = 1003, Member3 = 0 },
    -- The show team fills only the slots a producer below level 10 has open: one.
    { TeamID = 6, TeamName = "通告隊", Member1 = 1002, Member2 = 0, Member3 = 0, Member4 = 0, Member5 = 0,
      Member6 = 0 },
}

PlayerWorld.TEAMS = TEAMS

local function Flow(conn, flow, op, data)
    Server.Reply(conn, Protocol.S_FLOW, { flow = flow, op = op, data = data })
end

-- The teams with the names this session gave them.
function PlayerWorld.Teams(session)
    local teams = {}
    for i, t in ipairs(TEAMS) do
        local copy = {}
        for k, v in pairs(t) do copy[k] = v end
        local name = session and session.teamNames and session.teamNames[t.TeamID]
        if name then copy.TeamName = name end
        teams[i] = copy
    end
    return teams
end

-- The month's sign-ins before today: every day but a few missed ones (4, 13, 22) that
-- the calendar offers to make up; day 2 was made up already. Today is signed from the
-- home screen.
function PlayerWorld.SignedDays(today)
    local days = {}
    for d = 1, today - 1 do
        if d % 9 ~= 4 then days[#days + 1] = { Day = d, State = d == 2 and 2 or 1 } end
    end
    return days
end

function PlayerWorld.SendAll(conn, session)
    local day = tonumber(os.date("%d", server.now())) or 1
    Flow(conn, 34, 0, { SignDay = day })
    Flow(conn, 34, 1, PlayerWorld.SignedDays(day))
    Flow(conn, 9, 1, CardInfo())
    Flow(conn, 10, 0, PlayerWorld.Teams(session))
    Flow(conn, 23, 1, { { ID = 1, Level = 3 }, { ID = 5, Level = 2 } })
    Flow(conn, 23, 2, { ExpertTeam = { { ID = 1 }, { ID = 5 } } })
    Flow(conn, 40, 0, { Char1Level = 3, Char1Favor = 420, Char2Level = 2, Char2Favor = 150,
                                     Char3Level = 1, Char3Favor = 30, Char4Level = 1, Char4Favor = 0 })
    Flow(conn, 43, 1, { { ID = 1 }, { ID = 2 } })
    Flow(conn, 60, 1, { { ID = 999 } })
    -- Each level is the one its experience reaches in the level table (the lessons screen
    -- previews from the experience). Only creativity's finished lesson (+10) crosses a level,
    -- 5 to 6: no other attribute sits at its value of 50 or the 60 it previews, so no two rows
    -- with one value show two levels; the others stay within their level with their lessons.
    Flow(conn, 24, 0, { DecisionLv = 4, DecisionExp = 150, CreateLv = 5, CreateExp = 355,
                                       AffinityLv = 3, AffinityExp = 70, ActionLv = 2, ActionExp = 20 })
    Flow(conn, 24, 1, {})
    Flow(conn, 27, 0, { ShowRank = 2, ShowExp = 330, CDTime = 0, State = 1, DailyGetCoin = 0,
                                             RefreshCD = server.now() + 3600, Stage1 = 4002, Stage2 = 0, Stage3 = 4003 })
end

Server.afterLogin[#Server.afterLogin + 1] = PlayerWorld.SendAll

-- Test command: the player gains a level; the new record goes out as flow 8.
Server.On("world", Protocol.C_TEST_LEVEL_UP, function(conn, msg, session)
    local record = session and session.account and Accounts.Find(session.account)
    if not record or record.PlayerID == 0 then
        server.log("level up: no player in this session")
        return
    end
    record.PlayerLv = record.PlayerLv + 1
    record.Exp = record.Exp + 500
    Accounts.Save()
    local player = PlayerWorld.Record(record)
    player.CurrencyList = nil
    Flow(conn, 8, 0, player)
end)
