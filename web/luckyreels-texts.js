// The page's own words in the game's two languages. finish-page.py puts this file in front of the page's
// script, which picks a language before it shows anything.
'use strict';

var LuckyReelsTexts = (function () {
  const TEXTS = {
    zh: {
      title: '幸运三轮',
      manifest: 'luckyreels.webmanifest',
      loading: '加载中…',
      progress: '加载进度',
      turnUpright: '请竖屏游玩',
      turnUprightHint: '把手机竖过来，画面会更大',
      closingTitle: '游戏已结束',
      closingAgain: '重新开始',
      reload: '重新加载',
      failures: {
        'no WebAssembly': {
          title: '这个浏览器无法运行游戏',
          text: '它不支持 WebAssembly，而游戏需要它才能运行。\n'
            + '请用另一个浏览器（例如新版的 Chrome、Edge、Firefox 或 Safari）打开本页。',
        },
        'no IndexedDB': {
          title: '游戏无法保存进度',
          text: '这个浏览器不让本页使用网站数据（IndexedDB），游戏的进度无处保存。\n'
            + '请在浏览器设置中允许网站数据（无痕或隐私模式下常被禁止），然后重新加载本页；或用另一个浏览器打开。',
        },
        'download failed': {
          title: '游戏没能下载完',
          text: '下载游戏文件时出错了。\n请检查网络连接，然后重新加载本页。',
        },
        'download stopped': {
          title: '下载停止了',
          text: '已经有一段时间没有收到游戏文件的数据。\n请检查网络连接，然后重新加载本页。',
        },
      },
      openElsewhere: '游戏已在另一个标签页中打开。\n请回到那个标签页继续游戏，或关闭它后刷新本页。',
      program: '游戏程序',
      data: '图片、字体与数据',
      loadingParts: function (parts) { return '正在加载' + parts.join('和') + '…'; },
      starting: '正在启动游戏…',
      updating: '正在更新游戏…',
      notSaved: '进度未能保存：',
      saved: '进度已保存，随时可以再来。',
      cannotStart: '无法启动游戏：',
      error: '出错了：',
    },
    en: {
      title: 'Lucky Reels',
      manifest: 'luckyreels.en.webmanifest',
      loading: 'Loading…',
      progress: 'Loading progress',
      turnUpright: 'Please hold your phone upright',
      turnUprightHint: 'The game is bigger that way',
      closingTitle: 'The game has ended',
      closingAgain: 'Play again',
      reload: 'Reload',
      failures: {
        'no WebAssembly': {
          title: 'This browser cannot run the game',
          text: 'It does not support WebAssembly, which the game needs.\n'
            + 'Please open this page in another browser (a recent Chrome, Edge, Firefox or Safari, for example).',
        },
        'no IndexedDB': {
          title: 'The game cannot save progress',
          text: 'This browser does not let the page use site data (IndexedDB), so your progress has nowhere to go.\n'
            + 'Allow site data in the browser\'s settings (private modes often block it) and reload this page, '
            + 'or open it in another browser.',
        },
        'download failed': {
          title: 'The game did not finish downloading',
          text: 'Something went wrong while downloading the game.\nCheck your network connection, then reload this page.',
        },
        'download stopped': {
          title: 'The download stopped',
          text: 'No data has arrived for the game for a while.\nCheck your network connection, then reload this page.',
        },
      },
      openElsewhere: 'The game is already open in another tab.\n'
        + 'Go back to that tab to play, or close it and reload this page.',
      program: 'the game',
      data: 'pictures, fonts and data',
      loadingParts: function (parts) { return 'Loading ' + parts.join(' and ') + '…'; },
      starting: 'Starting the game…',
      updating: 'Updating the game…',
      notSaved: 'Progress not saved: ',
      saved: 'Progress saved. Come back any time.',
      cannotStart: 'The game cannot start: ',
      error: 'Something went wrong: ',
    },
  };
  // The game keeps the player's choice here too, so the page can read it before the game has loaded.
  const STORED = 'luckyreels-language';

  // A language code as the game or the browser names it ("zh_CN", "en-US") as one of the page's languages;
  // null for none at all.
  function languageOf(code) {
    const name = String(code === undefined || code === null ? '' : code).trim().toLowerCase();
    if (name === '' || name === 'c' || name === 'posix')
      return null;
    return /^zh([-_.@]|$)/.test(name) ? 'zh' : 'en';
  }

  // The stored choice first; else the browser's first language: Chinese for any zh one and where it names
  // none, English for any other.
  function choose(stored, languages) {
    const kept = languageOf(stored);
    if (kept !== null)
      return kept;
    const first = languages && languages.length ? languages[0] : null;
    return languageOf(first) || 'zh';
  }

  return { TEXTS: TEXTS, STORED: STORED, languageOf: languageOf, choose: choose };
})();
