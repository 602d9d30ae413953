// The documents' road (ERP_ROTEIRO=documentos), walked with RoteiroHost.cpp's steps: the
// certificate plant's stand-alone NF-e (company 97, client 9701, its products 9701 and 9704)
// typed, saved, closed and sent from the document console, then the console opened again on it,
// where its DANFE is previewed and its sanitary certificate printed from "Certificados"; the
// billing desk's MDF-e tab read for load list 8006 and a driver added to its MDF-e; the host's
// approval, "Enviar Expedição" and shipping steps, the payables list and a new receivable title.
// Included by RoteiroHost.cpp after its steps.
#pragma once

// The buttons of a window with that caption.
QAbstractButton *BotaoDeTexto(QWidget *w, const QString &texto)
{
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (QString(b->text()).remove(QLatin1Char('&')) == texto)
            return b;
    Diz(QStringLiteral("falta: o botão %1 em %2").arg(texto, w->objectName()));
    return nullptr;
}

// The columns of a grid whose title is wider than the column (the header elides it).
QStringList CabecalhosCortados(QTableView *g)
{
    QStringList cortados;
    QHeaderView *h = g ? g->horizontalHeader() : nullptr;
    for (int c = 0; h && g->model() && c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c) && h->sectionSize(c) < h->sectionSizeHint(c) && !(h->stretchLastSection() && c == h->count() - 1))
            cortados << QStringLiteral("%1 (%2 < %3)").arg(g->model()->headerData(c, Qt::Horizontal).toString()).arg(h->sectionSize(c))
                            .arg(h->sectionSizeHint(c));
    return cortados;
}

// Finds the stand-alone invoice `numero` in the list and opens its console; a list without it
// closes, saying `fora` and the number.
void AbreConsoleDaAvulsa(QWidget *w, const QString &numero, const QString &fora)
{
    Clica(w, "B_Localiza");
    if (!VaiParaLinha(qobject_cast<QTableView *>(Filho(w, "DBGrid1")), QStringLiteral("Documento"), numero)) {
        Diz(fora + numero);
        QTimer::singleShot(0, w, [w] { w->close(); });
        return;
    }
    ClicaDepois(w, "b_eDoc");
}

void EstradaDocumentos(QMainWindow *janela)
{
    auto avulsa = std::make_shared<QString>();
    // Company 97 chosen in the list (each company as the list names it is told), a new invoice of
    // category 9706 to client 9701: 40 kg of picanha at 50,00 and 25 kg of rib at 30,00, IPI
    // "não tributada"; saved, closed, then sent from the list's document console.
    const auto item = [](const char *produto, const char *quilos, const char *preco) {
        return [produto, quilos, preco](QWidget *i) {
            QTimer::singleShot(0, i, [i, produto, quilos, preco] {
                // The tax situations are looked up from their boxes.
                QStringList consultas;
                for (const char *botao : {"b_SituacaoICMS", "b_SituacaoIPI", "b_SituacaoPIS"})
                    if (i->findChild<QWidget *>(QLatin1String(botao)))
                        consultas << QLatin1String(botao);
                Diz(QStringLiteral("consultas das situações: ") + consultas.join(QLatin1Char(' ')));
                DigitaNaAba(i, "DBEdit9", QLatin1String(produto));
                DigitaNaAba(i, "DBEditQuantidade", QLatin1String(quilos));
                DigitaNaAba(i, "DBEditPeso", QLatin1String(quilos));
                DigitaNaAba(i, "DBEditValorUnitario", QLatin1String(preco));
                DigitaNaAba(i, "DBEditSituacaoIPI", QStringLiteral("53"));
                ClicaDepois(i, "B_Grava");
            });
        };
    };
    Percorre(QStringLiteral("nota avulsa da empresa 97"), Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Notas Fiscais Avulsas")),
             {{QStringLiteral("F_Nota_Avulsa"),
               [](QWidget *w) {
                   auto *empresas = qobject_cast<QComboBox *>(Filho(w, "combo_empresas"));
                   QStringList nomes;
                   int escolhida = -1;
                   for (int i = 0; empresas && i < empresas->count(); ++i) {
                       nomes << empresas->itemText(i);
                       if (empresas->itemText(i).startsWith(QLatin1String("(97)")))
                           escolhida = i;
                   }
                   Diz(QStringLiteral("empresas listadas: ") + nomes.join(QLatin1Char('|')));
                   if (escolhida < 0) {
                       Diz(QStringLiteral("empresa 97 fora da lista"));
                       QTimer::singleShot(0, w, [w] { w->close(); });
                       return;
                   }
                   // Chosen as the clerk chooses it: the list's item activated.
                   empresas->setCurrentIndex(escolhida);
                   emit empresas->activated(escolhida);
                   ClicaDepois(w, "B_Novo");
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"),
               [](QWidget *d) {
                   Digita(d, "DBEdit17", QStringLiteral("9706"), true);
                   Digita(d, "DBEdit1", QStringLiteral("9701"), true);
                   ClicaDepois(d, "b_add_item");
               }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe_Item"), item("9701", "40", "50,00")},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"), [](QWidget *d) { ClicaDepois(d, "b_add_item"); }},
              {QStringLiteral("F_Nota_Avulsa_Detalhe_Item"), item("9704", "25", "30,00")},
              {QStringLiteral("F_Nota_Avulsa_Detalhe"),
               [avulsa](QWidget *d) {
                   if (auto *numero = qobject_cast<QLineEdit *>(Filho(d, "DBEdit3")))
                       *avulsa = numero->text().trimmed();
                   Diz(QStringLiteral("nota avulsa 97 digitada: ") + *avulsa);
                   ClicaDepois(d, "b_conferir_nota");
               }},
              {QStringLiteral("F_Nota_Avulsa"),
               [avulsa](QWidget *w) {
                   Diz(QStringLiteral("nota avulsa 97 fechada"));
                   AbreConsoleDaAvulsa(w, *avulsa, QStringLiteral("nota avulsa 97 fora da lista: "));
               }},
              {QStringLiteral("F_eDoc"),
               [](QWidget *c) {
                   QTimer::singleShot(0, c, [c] {
                       Clica(c, "btnEnvia");
                       Diz(QStringLiteral("nota avulsa 97 enviada: ") + Textos(c));
                       // The console's log says how the send went, and why it failed.
                       if (auto *log = qobject_cast<QTextEdit *>(Filho(c, "RichProgresso")))
                           Diz(QStringLiteral("log do envio 97: ") + log->toPlainText());
                       c->close();
                   });
               }},
              // The console opened again on the invoice, now authorised: its DANFE previewed, then
              // its certificate.
              // Authorised, it is an emitted invoice: the list shows the emitted ones too.
              {QStringLiteral("F_Nota_Avulsa"),
               [avulsa](QWidget *w) {
                   if (auto *emitidas = qobject_cast<QCheckBox *>(Filho(w, "CkbEmitidas")); emitidas && !emitidas->isChecked())
                       emitidas->click();
                   AbreConsoleDaAvulsa(w, *avulsa, QStringLiteral("nota avulsa 97 emitida fora da lista: "));
               }},
              {QStringLiteral("F_eDoc"),
               [](QWidget *c) {
                   QTimer::singleShot(0, c, [c] {
                       auto *certificados = qobject_cast<QAbstractButton *>(Filho(c, "BtnCertificados"));
                       Diz(QStringLiteral("certificados oferecidos: %1").arg(certificados && certificados->isVisible() ? 1 : 0));
                       Clica(c, "btnPreview");
                       Diz(QStringLiteral("danfe pedida"));
                       if (certificados && certificados->isVisible())
                           ClicaDepois(c, "BtnCertificados");
                       else
                           c->close();
                   });
               }},
              {QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"),
               [](QWidget *r) {
                   QTimer::singleShot(0, r, [r] {
                       if (QAbstractButton *b = BotaoDeTexto(r, QStringLiteral("Certificado Sanitário")))
                           b->click();
                       ClicaDepois(r, "B_Visualiza");
                   });
               }},
              // Printed from its preview to a PDF file, as the clerk prints without a form printer.
              {QStringLiteral("F_Preview"),
               [](QWidget *p) {
                   Diz(QStringLiteral("certificado na prévia: %1").arg(TintaNaPagina(p) > 0 ? QStringLiteral("com texto")
                                                                                           : QStringLiteral("página em branco")));
                   if (p->findChild<QAbstractButton *>(QStringLiteral("B_ImprimeArquivo")))
                       ClicaDepois(p, "B_ImprimeArquivo");
                   else {
                       Diz(QStringLiteral("falta: Imprimir para arquivo (PDF) na prévia do certificado"));
                       ClicaDepois(p, "B_Sair");
                   }
               }},
              {QStringLiteral("?QFileDialog"),
               [](QWidget *d) {
                   auto *dialogo = qobject_cast<QFileDialog *>(d);
                   const QString arquivo = QDir(qEnvironmentVariable("ERP_ROTEIRO_PDF", QDir::tempPath())).filePath(QStringLiteral("certificado.pdf"));
                   Diz(QStringLiteral("certificado em arquivo: certificado.pdf"));
                   if (dialogo) {
                       if (auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                           nome->setText(arquivo);
                       else
                           dialogo->selectFile(arquivo);
                       QTimer::singleShot(0, dialogo, [dialogo] { static_cast<QDialog *>(dialogo)->accept(); });
                   } else
                       d->close();
               }},
              {QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"),
               [](QWidget *r) {
                   Diz(QStringLiteral("certificado impresso"));
                   QTimer::singleShot(0, r, [r] { r->close(); });
               }},
              {QStringLiteral("F_eDoc"), [](QWidget *c) { QTimer::singleShot(0, c, [c] { c->close(); }); }},
              {QStringLiteral("F_Nota_Avulsa"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});

    // The billing desk's MDF-e tab: every situation listed, load list 8006's manifest named by its key.
    Percorre(QStringLiteral("mdfe na mesa"), Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       if (auto *abas = qobject_cast<QTabWidget *>(Filho(w, "pgcPrincipal")))
                           if (QWidget *mdfe = Filho(w, "tbsMDFe"))
                               abas->setCurrentWidget(mdfe);
                       for (const char *filtro : {"cbMDFeAbertos", "cbMDFeEmitidos", "cbMDFeEncerrados", "cbSemMDFe"})
                           if (auto *c = qobject_cast<QCheckBox *>(Filho(w, filtro)); c && !c->isChecked())
                               c->click();
                       Clica(w, "B_Localiza");
                       auto *g = qobject_cast<QTableView *>(Filho(w, "grdMDFe"));
                       Diz(QStringLiteral("mdfe 8006 chave: ") + Celula(g, QStringLiteral("8006"), QStringLiteral("Chave")));
                       w->close();
                   });
               }}});
    // The desk's MDF-e of load list 8006 (authorised) opened in the console, where a driver is
    // added from the lookup of the company's drivers (Paulo): the clerk is told it was added; then
    // Carlos, whom the MDF-e names already (the load list's own driver), is refused.
    // A driver clicked in the drivers' lookup by his name.
    const auto escolhe = [](const char *motorista) {
        return [motorista](QWidget *p) {
            QTimer::singleShot(0, p, [p, motorista] {
                auto *g = qobject_cast<QTableView *>(Filho(p, "DBGrid1"));
                int linha = -1;
                for (int r = 0; g && g->model() && r < g->model()->rowCount() && linha < 0; ++r)
                    for (int col = 0; col < g->model()->columnCount(); ++col)
                        if (g->model()->index(r, col).data().toString().trimmed() == QLatin1String(motorista))
                            linha = r;
                if (linha < 0) {
                    Diz(QStringLiteral("condutor %1 fora da lista").arg(QLatin1String(motorista)));
                } else {
                    g->setCurrentIndex(g->model()->index(linha, 0));
                    g->selectRow(linha);
                }
                Clica(p, "B_OK");
            });
        };
    };
    Percorre(QStringLiteral("condutor da mdfe"), Entrada(janela, QStringLiteral("&Faturamento"), QStringLiteral("Faturamento")),
             {{QStringLiteral("F_Faturamento"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       if (auto *abas = qobject_cast<QTabWidget *>(Filho(w, "pgcPrincipal")))
                           if (QWidget *mdfe = Filho(w, "tbsMDFe"))
                               abas->setCurrentWidget(mdfe);
                       for (const char *filtro : {"cbMDFeAbertos", "cbMDFeEmitidos", "cbMDFeEncerrados", "cbSemMDFe"})
                           if (auto *c = qobject_cast<QCheckBox *>(Filho(w, filtro)); c && !c->isChecked())
                               c->click();
                       Clica(w, "B_Localiza");
                       if (Marca(qobject_cast<QTableView *>(Filho(w, "grdMDFe")), QStringLiteral("8006")))
                           Clica(w, "b_eDocMDFe");
                       else
                           Diz(QStringLiteral("mdfe 8006 fora da mesa"));
                       w->close();
                   });
               }},
              {QStringLiteral("F_eDoc"), [](QWidget *c) { ClicaDepois(c, "btnInserirCondutor"); }},
              {QStringLiteral("F_PesquisaGlobal5"), escolhe("PAULO MOTORISTA DEMO")},
              {QStringLiteral("F_eDoc"), [](QWidget *c) {
                   // The console comes back in front while the event is still on its way: the clerk
                   // waits for its log to say how it ended (ten seconds at most).
                   auto progresso = [c] {
                       QStringList textos;
                       for (QTextEdit *t : c->findChildren<QTextEdit *>())
                           textos << t->toPlainText();
                       for (QPlainTextEdit *t : c->findChildren<QPlainTextEdit *>())
                           textos << t->toPlainText();
                       return textos.join(QLatin1Char(' ')).simplified();
                   };
                   auto tentativas = std::make_shared<int>(0);
                   auto espera = std::make_shared<std::function<void()>>();
                   QPointer<QWidget> console(c);
                   *espera = [console, progresso, tentativas, espera] {
                       if (!console)
                           return;
                       const QString texto = progresso();
                       if (!texto.contains(QStringLiteral("incluído na MDFe")) && !texto.contains(QStringLiteral("não")) && ++*tentativas < 200) {
                           QTimer::singleShot(50, console, *espera);
                           return;
                       }
                       Diz(QStringLiteral("progresso do condutor: ") + texto);
                       // A driver the MDF-e names already: refused, nothing sent.
                       Clica(console, "btnInserirCondutor");
                       *espera = nullptr;
                   };
                   QTimer::singleShot(0, c, *espera);
               }},
              {QStringLiteral("F_PesquisaGlobal5"), escolhe("CARLOS MOTORISTA DEMO")},
              {QStringLiteral("QMessageBox:já incluído"),
               [](QWidget *m) {
                   Diz(QStringLiteral("condutor repetido: ") + qobject_cast<QMessageBox *>(m)->text());
                   Responde(m, QMessageBox::Ok);
               }},
              {QStringLiteral("F_eDoc"), [](QWidget *c) { QTimer::singleShot(0, c, [c] { c->close(); }); }}});
    // The host's approval step: the order of the highest key approved, its message under the step's
    // whole title.
    Percorre(QStringLiteral("aprovação"), Entrada(janela, QStringLiteral("&Operações"), QStringLiteral("Aprovação de Pedidos")),
             {{QStringLiteral("HostAprovacaoPedido"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       auto *g = qobject_cast<QTableWidget *>(Filho(w, "GrdPedidos"));
                       Diz(QStringLiteral("cabeçalhos cortados na aprovação: ") + CabecalhosCortados(g).join(QStringLiteral(", ")));
                       int linha = -1;
                       for (int r = 0; g && r < g->rowCount(); ++r)
                           if (linha < 0 || g->item(r, 0)->text().toLongLong() > g->item(linha, 0)->text().toLongLong())
                               linha = r;
                       if (linha >= 0) {
                           g->selectRow(linha);
                           Diz(QStringLiteral("aprovação do pedido ") + g->item(linha, 0)->text());
                           Clica(w, "BtnAprovar");
                       }
                       w->close();
                   });
               }}});
    // "Gerar Romaneio" of the order list: the order just approved on a new load list, sent to
    // shipping, and the clerk told it went.
    Percorre(QStringLiteral("romaneio enviado"), Entrada(janela, QStringLiteral("&Vendas"), QStringLiteral("Digitação de Pedidos")),
             {{QStringLiteral("F_DigitacaoPedido"), [](QWidget *w) { Clica(w, "B_Localiza"); ClicaDepois(w, "B_Carregamento"); }},
              {QStringLiteral("F_AdicionaPedidoRomaneio"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       auto *g = qobject_cast<QTableView *>(Filho(w, "DBGrid1"));
                       int linha = -1;
                       for (int r = 0; g && g->model() && r < g->model()->rowCount(); ++r)
                           if (linha < 0 || g->model()->index(r, 0).data().toLongLong() > g->model()->index(linha, 0).data().toLongLong())
                               linha = r;
                       if (linha < 0) {
                           Diz(QStringLiteral("nenhum pedido para o romaneio"));
                       } else {
                           g->setCurrentIndex(g->model()->index(linha, 0));
                           g->selectRow(linha);
                           Clica(w, "b_Adiciona");
                           Clica(w, "b_enviar");
                       }
                       w->close();
                   });
               }},
              // The click is confirmed before anything is sent.
              {QStringLiteral("QMessageBox:Deseja enviar o romaneio gerado para expedição"),
               [](QWidget *m) {
                   Diz(QStringLiteral("expedição perguntada"));
                   Responde(m, QMessageBox::Yes);
               }},
              // The order's category asks the clients' registration at the authority first:
              // nothing to ask for this order, the clerk goes on.
              {QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"), [](QWidget *c) { QTimer::singleShot(0, c, [c] { c->close(); }); }},
              {QStringLiteral("QMessageBox:enviado para a expedição"),
               [](QWidget *m) {
                   Diz(QStringLiteral("expedição avisada: ") + qobject_cast<QMessageBox *>(m)->text());
                   Responde(m, QMessageBox::Ok);
               }},
              {QStringLiteral("F_DigitacaoPedido"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    // The host's shipping step, opened: its items' titles whole before any load list is found.
    Percorre(QStringLiteral("expedição aberta"), Entrada(janela, QStringLiteral("&Operações"), QStringLiteral("Expedição de Romaneio")),
             {{QStringLiteral("HostExpedicaoRomaneio"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       Diz(QStringLiteral("cabeçalhos cortados na expedição: ")
                           + CabecalhosCortados(qobject_cast<QTableView *>(Filho(w, "GrdItens"))).join(QStringLiteral(", ")));
                       w->close();
                   });
               }}});
    // The payables list: its search box wide enough to read what is typed in it.
    Percorre(QStringLiteral("títulos a pagar abertos"), Entrada(janela, QStringLiteral("&Contas"), QStringLiteral("Títulos a Pagar")),
             {{QStringLiteral("F_Titulo_Pagar"), [](QWidget *w) {
                   QTimer::singleShot(0, w, [w] {
                       if (QWidget *e = Filho(w, "E_Pesquisa"))
                           Diz(QStringLiteral("caixa de pesquisa a pagar: %1 px").arg(e->width()));
                       w->close();
                   });
               }}});
    // A new receivable title: no caption beside a field the editor hides.
    Percorre(QStringLiteral("título a receber aberto"), Entrada(janela, QStringLiteral("F&inanceiro"), QStringLiteral("Títulos a Receber")),
             {{QStringLiteral("F_Titulo_Receber_Novo"), [](QWidget *w) { ClicaDepois(w, "B_Novo"); }},
              {QStringLiteral("F_Titulo_Receber_Novo_Detalhe"),
               [](QWidget *d) {
                   QTimer::singleShot(0, d, [d] {
                       QStringList sozinhos;
                       for (QLabel *l : d->findChildren<QLabel *>())
                           if (l->isVisible() && l->objectName().startsWith(QLatin1String("Label_")))
                               if (QWidget *campo = d->findChild<QWidget *>(l->objectName().mid(6)); campo && !campo->isVisible())
                                   sozinhos << l->text();
                       Diz(QStringLiteral("rótulos sem campo: ") + sozinhos.join(QStringLiteral(", ")));
                       d->close();
                   });
               }},
              {QStringLiteral("QMessageBox:Deseja gravar o registro?"), [](QWidget *m) { Responde(m, QMessageBox::No); }},
              {QStringLiteral("F_Titulo_Receber_Novo"), [](QWidget *w) { QTimer::singleShot(0, w, [w] { w->close(); }); }}});
    Diz(QStringLiteral("fim"));
}
